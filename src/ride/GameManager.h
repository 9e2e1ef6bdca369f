#pragma once
// GameManager: the ride controller of the riding scene. It spawns the chosen bicycle and the
// world (a level with its rivals, or the free-ride world), runs the start panels and the
// countdown, the ride timer, pause and the ways out, the mission's outcome with its stars and
// rewards, and the respawns with their lives.
//
// Its designer fields are wired by the scene builder before it wakes; its code fields are its own.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/math/Types.h"

namespace fw {
class Button;
class Image;
class Material;
class ParticleSystem;
class Scrollbar;
class Sprite;
class Text;
class Transform;
}  // namespace fw

class BikeCamera;
class CarController;
class LevelInfo;
class PositionManager;
class VehicleInfo;

class GameManager : public fw::Behaviour {
    FW_COMPONENT(GameManager, fw::Behaviour)

    static fw::Ref<GameManager> instance;  ///< object link: the live ride controller; empty once its scene is gone

    fw::Ref<fw::GameObject> pausePanel;              ///< object link: the pause panel
    fw::Ref<fw::GameObject> gameplayPanel;           ///< object link: the riding HUD with the controls, coins, timer and lives
    fw::Ref<fw::GameObject> missionCompletePanel;    ///< object link: the mission-complete panel
    fw::Ref<fw::GameObject> missionFailPanel;        ///< object link: the mission-fail panel
    fw::Ref<fw::GameObject> missionPanel;            ///< object link: a level's start panel with its objective
    fw::Ref<fw::GameObject> missionPanelFreeMode;    ///< object link: the free ride's start panel
    fw::Ref<fw::GameObject> livesCounterWatchVideo;  ///< object link: the offer of a video for one more respawn
    fw::Ref<fw::GameObject> skipLevelObj;            ///< object link: the skip-level control of the fail panel
    std::vector<fw::Template*> vehiclesPrefabs;      ///< ridable bicycles, by bicycle index
    std::vector<fw::Template*> levelsPrefabs;        ///< level worlds, by level index; only levels that exist
    fw::Template* freeModePrefab = nullptr;          ///< the free-ride world
    std::vector<fw::Template*> dancingBicycles;      ///< celebration bicycle of each bicycle index
    fw::Ref<fw::GameObject> checkPointSavedText;     ///< object link: the checkpoint-saved notice
    fw::Ref<fw::GameObject> unlockNextLevelText;     ///< object link: the complete panel's notice when not first
    fw::Ref<fw::GameObject> firstPosAnim;            ///< object link: the complete panel's first-place animation
    fw::Ref<fw::GameObject> nextButton;              ///< object link: the complete panel's next-level control
    fw::Ref<fw::GameObject> adsCallerEnd;            ///< object link: activating it shows the end-of-ride interstitial
    fw::Ref<fw::GameObject> progressBarImage;        ///< object link: background of the race progress bars
    fw::Ref<fw::GameObject> bicycleObj;              ///< object link: the spawned bicycle
    fw::Ref<fw::Transform> freeModePos;              ///< object link: start pose of the bicycle in free ride
    fw::Ref<fw::Transform> vehicleTransform;         ///< object link: the bicycle's transform
    fw::Ref<fw::Transform> lastSavedPos;             ///< object link: the respawn pose: the start, then the last checkpoint's target
    fw::Ref<PositionManager> positionManager;        ///< object link: the race standings
    fw::Ref<BikeCamera> bikeCamera;                  ///< object link: the chase camera
    fw::Ref<CarController> carController;            ///< object link: the bicycle's trigger handler
    std::vector<fw::Ref<fw::Image>> stars;           ///< object links: the complete panel's star images
    fw::Sprite* starYellow = nullptr;                ///< picture of an earned star
    fw::Sprite* starGray = nullptr;                  ///< picture of a star not earned
    fw::Ref<fw::Text> timerText;                     ///< object link: the ride timer
    fw::Ref<fw::Text> coinsTextGameplay;             ///< object link: the HUD's coin balance
    fw::Ref<fw::Text> coinsTextGameover;             ///< object link: the fail panel's coin balance
    fw::Ref<fw::Text> levelCompleteRewardText;       ///< object link: the complete panel's reward counter
    fw::Ref<fw::Text> coinsTextGameComplete;         ///< object link: the complete panel's balance counter
    fw::Ref<fw::Text> livesCounterText;              ///< object link: respawns left
    fw::Ref<fw::Text> objectiveText;                 ///< object link: the mission panel's objective
    fw::Ref<fw::Text> reasonText;                    ///< object link: the fail panel's reason
    fw::Ref<fw::Text> countText;                     ///< object link: the countdown
    std::vector<fw::Ref<fw::Scrollbar>> progressBars;  ///< object links: one progress bar per racer number
    fw::Ref<fw::ParticleSystem> waterSplashPS;       ///< object link: splash where the bicycle enters water
    fw::Ref<fw::ParticleSystem> waterFoamPS;         ///< object link: foam over the splash
    fw::Ref<fw::ParticleSystem> giftPSConfetti;      ///< object link: a gift's confetti
    fw::Ref<fw::ParticleSystem> giftPSCoin;          ///< object link: a gift's coins
    int currentLevel = 0;                            ///< level index of this ride
    int currentVehicle = 0;                          ///< bicycle index of this ride
    int currentMode = 0;                             ///< 0 free ride, 1 level mode
    int livesCounter = 3;                            ///< respawns left in level mode
    bool isGameOver = false;                         ///< the mission is completed or failed; blocks a second outcome
    int finishCounter = 0;                           ///< racers through the finish; the player's place when the player finishes
    bool isPaused = false;                           ///< the pause panel is open
    int startTime = 0;                               ///< s of game time, whole, when the ride's play time started counting
    fw::Ref<LevelInfo> levelInfo;                    ///< object link: the current level's descriptor; empty in free ride
    fw::Material* arrowsMat = nullptr;               ///< the scrolling direction-arrow material
    fw::Material* arrowRed = nullptr;                ///< a pulsing arrow material
    fw::Material* arrowGreen = nullptr;              ///< a pulsing arrow material
    std::string colonText = ":";                     ///< between the timer's minutes and seconds
    int time = 0;                                    ///< s, elapsed on the level timer
    fw::RoutineHandle timerCoroutine;                ///< the running ride timer
    float waitOneSecond = 1.0f;                      ///< s, the shared one-second wait
    fw::Vec2 arrowsOffset{0.0f, 0.0f};               ///< texture lengths, offset of the arrow material
    float waitTemp = 0.02f;                          ///< s, a step of the coin counters
    int levelEarning = 0;                            ///< coins earned by the completed level
    int levelReward = 0;                             ///< coins, the level's reward as counted up
    int starsEarned = 0;                             ///< stars of the completed level
    fw::Vec3 velocity{0.0f};                         ///< m/s, the bicycle's velocity saved at pause
    int currentReward = 0;                           ///< what a watched video grants: 0 one more respawn, 1 skip the level
    fw::Ref<fw::Button> raceButton;                  ///< object link: the pedal control
    fw::Ref<fw::Button> brakeButton;                 ///< object link: the brake control
    fw::Ref<fw::Button> leftButton;                  ///< object link: steer left
    fw::Ref<fw::Button> rightButton;                 ///< object link: steer right
    fw::Ref<fw::Button> nosButton;                   ///< object link: the boost control
    fw::Ref<fw::GameObject> brakeButtonTutorial;     ///< object link: the brake control's tutorial highlight
    fw::Ref<fw::GameObject> leftButtonTutorial;      ///< object link: steer left's tutorial highlight
    fw::Ref<fw::GameObject> rightButtonTutorial;     ///< object link: steer right's tutorial highlight
    fw::Ref<fw::GameObject> nosButtonTutorial;       ///< object link: the boost control's tutorial highlight
    fw::Ref<fw::GameObject> tutorialScreen;          ///< object link: the tutorial overlay
    std::vector<fw::Ref<fw::GameObject>> tutorialButtons;  ///< object links: the five tutorial hint pages
    int tutorialCounter = 0;                         ///< tutorial volumes passed
    fw::Ref<fw::GameObject> tutorialHint;            ///< object link: the highlight of the volume holding the ride frozen; empty while none does

    // Set-up, start and the per-frame step.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void CountTextCoroutine();
    void StartGame(int i);

    // Timers, pause and the ways out.
    fw::Routine TimerCoroutine();
    fw::Routine TimerCoroutineFreeMode(int totalTime);
    void CalculateGameTime();
    void Pause();
    void Resume();
    void Home();
    void Restart();
    void Next();
    void RateNow() {}
    void RateLater() {}
    /// "m:ss" of `seconds`: whole minutes, the colon, two digits of seconds.
    std::string FormatTime(int seconds) const;

    // The outcome.
    void MissionComplete();
    void MissionFail(int reason);
    void WatchVideoToSkipLevel();
    void RewardUser();

    // The first ride's tutorial: the walkthrough's pages, closing it, and the stops along the course.
    void TutorialButton1Clicked();
    void TutorialButton2Clicked();
    void TutorialButton3Clicked();
    void TutorialButton4Clicked();
    void TutorialButton5Clicked();
    void CloseTutorial();
    /// A tutorial volume was entered (CarTutorial): stop the ride at the next control to learn.
    void TutorialVolumeEntered();
    /// A riding control went down; the one a stop points at answers it as its page's control does.
    /// `control` counts in the stops' order: 0 brake, 1 steer right, 2 steer left, 3 boost.
    void TutorialControlPressed(int control);
    /// No more stops on this ride: the player skipped the tutorial.
    void SkipTutorialStops();

    // Checkpoints and respawns.
    void CheckPointEnter(fw::Transform* t);
    void DisableCheckPointText();
    void ResetCar(int i);
    void ResetCarAfter();

private:
    void SpawnBicycle();
    void SetUpLevel();
    void SetUpFreeRide();
    /// Puts the bicycle at `pose` and makes it the first respawn pose.
    void PlaceBicycleAt(fw::Transform* pose);
    /// A racer's standings entry, its racer number and the links its progress is measured with.
    void Register(VehicleInfo* racer, int vehicleNo);
    fw::Routine CountText();
    fw::Routine ArrowPulse();
    fw::Routine CompletionRoutine();
    /// Adds a level reward to "GameEarnings" until achievement 5 is claimed, and marks it at 50000.
    void CountEarnings(int reward);
    fw::Routine FailRoutine();
    /// Counts `text` up to `total` the way the complete panel does: at most 50 steps.
    fw::Routine CountUp(fw::Ref<fw::Text> text, int total);
    void RequestRewardedVideo();
    void ShowTime(int seconds);
    /// Page step `n` (1 to 5) of the walkthrough; a stop that holds the ride frozen ends with it.
    void TutorialPageStep(int n);
    /// Lets a frozen stop go: its highlight and the overlay hide, the time scale is 1 again.
    void EndTutorialStop();

    bool missionCompleted = false;  ///< MissionComplete has run; a later skip-level reward must not pay again
};
