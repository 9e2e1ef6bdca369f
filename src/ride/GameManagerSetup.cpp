// GameManager's set-up, start panels, countdown, start and the direction arrows.
#include <string>

#include "ads/PrimaryAds_Vexa.h"
#include "ads/RewardedAdsController.h"
#include "menus/MainMenu.h"
#include "platform/core/Application.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/paths/PathFollower.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "progress/DatabaseManager.h"
#include "ride/CarController.h"
#include "ride/CarTutorial.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "ride/PositionManager.h"
#include "ride/RideHelpers.h"
#include "ride/VehicleInfo.h"
#include "riders/BikeCamera.h"

namespace {

// Whole seconds handed to TimerCoroutineFreeMode, whose clock counts down and ends the ride
// through MissionFail(0).
constexpr int kFreeRideSeconds = 200;
constexpr int kPlayerRacerNumber = 2;  // the player's progress bar, after the two rivals'
// Frames in one half of the pulse: 80 steps of 0.01 take alpha from 1.0 down to 0.2, and 80 more
// bring it back.
constexpr int kArrowPulseFrames = 80;
constexpr float kArrowPulseStep = 0.01f;  // alpha per frame
constexpr float kArrowScrollRate = 0.5f;  // texture lengths per second

/// `index` when it names an entry of `list`, else 0 with a warning: a save from another
/// version of the game may name a level or bicycle this one does not have.
template <typename List>
int ValidIndex(int index, const List& list, const char* what) {
    // The size is cast to int so that a negative index compares as negative and fails the test. An
    // empty list also yields 0, so callers must rule that out before they use the result.
    if (index >= 0 && index < static_cast<int>(list.size())) return index;
    fw::log::Warning("Stored {} index {} is out of range (0..{}); riding {} 0 instead", what, index,
                     static_cast<int>(list.size()) - 1, what);
    return 0;
}

}  // namespace

// Builds the ride in a fixed order: saved choices first, then the bicycle, then the world of the
// chosen mode. Both world set-ups move the bicycle and look up its VehicleInfo, so they need it to
// exist already.
void GameManager::Awake() {
    fw::Screen::SetSleepTimeout(fw::Screen::kNeverSleep);
    instance = this;
    // Leaving from the pause panel loads a scene with the time scale still at 0; without this
    // reset the next ride would open frozen.
    fw::Time::SetTimeScale(1.0f);
    fw::Application::SetTargetFrameRate(60);
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (store) ride::SetText(coinsTextGameplay, std::to_string(store->GetCoins()));
    // Mark from which CalculateGameTime measures the seconds to add to the stored play time.
    startTime = static_cast<int>(fw::Time::timeAsDouble());
    if (store) {
        currentLevel = store->GetCurrentLevel();
        currentVehicle = store->GetCurrentVehicle();
        currentMode = store->GetCurrentMode();
    } else {
        fw::log::Error("The ride opened without the progress store; riding free ride with bicycle 0");
    }

    SpawnBicycle();
    // Mode 1 is a race level and mode 0 the free ride; another value sets up no world.
    if (currentMode == 1)
        SetUpLevel();
    else if (currentMode == 0)
        SetUpFreeRide();

    if (MainMenu::isTutorial) {
        // The list holds pointers to the links, so the fields themselves are tested. CloseTutorial
        // makes the same five buttons interactable again.
        for (auto* button : {&raceButton, &brakeButton, &leftButton, &rightButton, &nosButton})
            if (*button) (*button)->interactable = false;
        ride::SetShown(tutorialScreen, true);
    } else if (bicycleObj) {
        // The walkthrough's trigger handler only belongs on a tutorial ride.
        if (auto* tutorial = bicycleObj->GetComponent<CarTutorial>()) fw::Destroy(tutorial);
    }
    PrimaryAds_Vexa::RequestBanner();
}

void GameManager::Start() { StartRoutine(ArrowPulse()); }

// Each early return leaves bicycleObj null, which the later set-up steps check for, so the ride
// still opens without a bicycle.
void GameManager::SpawnBicycle() {
    if (vehiclesPrefabs.empty()) {
        fw::log::Error("The ride has no bicycle templates");
        return;
    }
    // The corrected index replaces the field only; nothing is written back to the progress store
    // here.
    currentVehicle = ValidIndex(currentVehicle, vehiclesPrefabs, "bicycle");
    const fw::Template* bicycle = vehiclesPrefabs[currentVehicle];
    if (!bicycle) {
        fw::log::Error("Bicycle template {} is missing", currentVehicle);
        return;
    }
    bicycleObj = fw::Instantiate(*bicycle);
    if (!bicycleObj) return;
    vehicleTransform = &bicycleObj->transform();
    carController = bicycleObj->GetComponent<CarController>();
    if (bikeCamera) bikeCamera->target = bicycleObj;
}

// Also records the pose as lastSavedPos, even when it is null or no bicycle was spawned; only the
// move itself needs both.
void GameManager::PlaceBicycleAt(fw::Transform* pose) {
    lastSavedPos = pose;
    if (pose && vehicleTransform) vehicleTransform->SetPositionAndRotation(pose->position(), pose->rotation());
}

void GameManager::SetUpLevel() {
    if (levelsPrefabs.empty()) {
        fw::log::Error("The ride has no level templates");
        return;
    }
    // Next steps on from currentLevel, so the field must hold the level really ridden: a stored 9
    // with five levels rides 0, and Next then leads to 1.
    currentLevel = ValidIndex(currentLevel, levelsPrefabs, "level");
    const fw::Template* level = levelsPrefabs[currentLevel];
    fw::GameObject* world = level ? fw::Instantiate(*level) : nullptr;
    if (world) {
        world->SetActive(true);
        levelInfo = world->GetComponent<LevelInfo>();
    }
    // Reached with a null descriptor when the template is missing, the spawn failed or the world's
    // root lacks the component. Returning here means no racer is registered for the standings.
    if (!levelInfo) {
        fw::log::Error("Level {} has no level descriptor; the ride has no world", currentLevel);
        return;
    }
    LevelInfo& info = *levelInfo;
    PlaceBicycleAt(info.vehiclePos.Get());
    ride::SetText(objectiveText, info.objective);
    ride::SetShown(missionPanel, true);

    // Sized up front with empty links so that index i means the same rival in the templates,
    // poses, paths and speeds, even when one is left out. Code that starts the rivals skips the
    // empty entries.
    info.aiPlayers.assign(info.aiPlayersPrefabs.size(), nullptr);
    for (size_t i = 0; i < info.aiPlayersPrefabs.size(); ++i) {
        const fw::Template* rivalTemplate = info.aiPlayersPrefabs[i];
        if (!rivalTemplate) {
            fw::log::Warning("Level {}: rival {} has no template; it is left out", currentLevel, i);
            continue;
        }
        // A rival beyond the end of the pose list, or with an empty link there, spawns at its
        // template's own pose.
        fw::Transform* pose = i < info.aiPlayerPositions.size() ? info.aiPlayerPositions[i].Get() : nullptr;
        fw::GameObject* rival = pose ? fw::Instantiate(*rivalTemplate, pose->position(), pose->rotation())
                                     : fw::Instantiate(*rivalTemplate);
        if (!rival) continue;
        // Only the path and speed are set here; the rival stands still until StartGame or
        // CloseTutorial calls StartFollowing. One without a follower keeps its empty entry but is
        // still registered below.
        if (auto* follower = rival->GetComponent<fw::PathFollower>()) {
            if (i < info.aiPaths.size()) follower->path = info.aiPaths[i];
            info.aiPlayers[i] = follower;
            if (i < info.aiSpeeds.size()) follower->speed = info.aiSpeeds[i];
        }
        Register(rival->GetComponent<VehicleInfo>(), static_cast<int>(i));
    }
    // Registered last, so with two rivals the player is shown as third until PositionManager has
    // sorted the list for the first time.
    if (bicycleObj) Register(bicycleObj->GetComponent<VehicleInfo>(), kPlayerRacerNumber);
}

// Connects a racer to the level's triggers, the progress bars and the standings. It must run
// before the racer's Start, which takes its first trigger and the trigger count from
// checkPointsForPosition.
void GameManager::Register(VehicleInfo* racer, int vehicleNo) {
    if (!racer) return;
    racer->vehicleNo = vehicleNo;
    racer->checkPointsForPosition = levelInfo ? levelInfo->checkPointsForPosition : nullptr;
    racer->progressBars = progressBars;
    if (!positionManager) return;
    // Only the link is filled in; PositionManager::Update copies the lap, trigger and distance
    // values from it before each sort.
    CarPos car;
    car.vehicleInfo = racer;
    positionManager->listOfCars.push_back(car);
}

void GameManager::SetUpFreeRide() {
    fw::GameObject* world = freeModePrefab ? fw::Instantiate(*freeModePrefab) : nullptr;
    if (world) world->SetActive(true);
    else fw::log::Error("The ride has no free-ride world");
    // A pose linked in the scene wins; otherwise the new world is searched for one by name. If
    // neither exists, the bicycle stays where it was spawned.
    if (!freeModePos && world) freeModePos = world->transform().Find("FreeModePos");
    PlaceBicycleAt(freeModePos.Get());
    ride::SetShown(missionPanelFreeMode, true);
    if (livesCounterText) livesCounterText->gameObject().SetActive(false);

    // No race: no standings, no place label, no progress bars.
    if (VehicleInfo* player = bicycleObj ? bicycleObj->GetComponent<VehicleInfo>() : nullptr) {
        // The label is a separate component, so removing the VehicleInfo alone would leave it as
        // it was.
        if (player->textMesh) player->textMesh->SetEnabled(false);
        player->SetEnabled(false);
        fw::Destroy(player);
    }
    if (positionManager) {
        positionManager->SetEnabled(false);
        fw::Destroy(positionManager.Get());
    }
    for (auto& bar : progressBars)
        if (bar) bar->gameObject().SetActive(false);
    ride::SetShown(progressBarImage, false);
}

void GameManager::CountTextCoroutine() { StartRoutine(CountText()); }

// Shows four steps and waits after each one, "Go" included, so the race clock starts four waits
// after "3" appears.
fw::Routine GameManager::CountText() {
    // The start control may have been pressed with the text hidden by an earlier countdown.
    if (countText) countText->gameObject().SetActive(true);
    const struct {
        const char* text;
        // A pointer to a SoundManager field, not a clip: ride::Play looks up the service at each
        // step and stays silent if there is none.
        fw::AudioClip* SoundManager::*clip;
    } steps[] = {{"3", &SoundManager::three}, {"2", &SoundManager::two}, {"1", &SoundManager::one}, {"Go", &SoundManager::go}};
    for (const auto& step : steps) {
        ride::SetText(countText, step.text);
        ride::Play(step.clip);
        co_await fw::Seconds{waitOneSecond};
    }
    if (countText) countText->gameObject().SetActive(false);
    StartGame(1);
}

// A nonzero argument starts a race, 0 a free ride. Only one of the two clocks runs at a time, and
// timerCoroutine holds it.
void GameManager::StartGame(int i) {
    // A second press of a start control must not run a second clock beside the first.
    if (timerCoroutine) StopRoutine(timerCoroutine);
    if (i != 0) {
        ride::SetShown(missionPanel, false);
        timerCoroutine = StartRoutine(TimerCoroutine());
        // On a tutorial ride the rivals wait for CloseTutorial, which starts them with the same
        // test.
        if (!MainMenu::isTutorial && levelInfo)
            for (auto& follower : levelInfo->aiPlayers)
                // Starting again would put a rival that is under way back at its start.
                if (follower && !follower->isFollowing()) follower->StartFollowing();
    } else {
        ride::SetShown(missionPanelFreeMode, false);
        // Unlike the race clock, which counts up until isGameOver is set, this one runs out by
        // itself.
        timerCoroutine = StartRoutine(TimerCoroutineFreeMode(kFreeRideSeconds));
    }
    ride::SetShown(gameplayPanel, true);
}

void GameManager::Update() {
    if (fw::Input::GetKeyDown("L")) MissionComplete();
    // Scaled by the frame's duration, so the texture moves one full length in two seconds at any
    // frame rate.
    arrowsOffset.y += fw::Time::deltaTime() * kArrowScrollRate;
    if (arrowsMat) arrowsMat->textureOffset = arrowsOffset;
}

// Counts frames, not time: the arrows keep pulsing on the pause panel.
fw::Routine GameManager::ArrowPulse() {
    for (;;) {
        // Set afresh each cycle, so rounding errors from 160 float additions cannot build up over
        // a long ride.
        float alpha = 1.0f;
        // Captures alpha by reference, so each call writes its current value; both materials stay
        // in step.
        auto write = [&] {
            for (fw::Material* m : {arrowRed, arrowGreen})
                if (m) m->color.a = alpha;
        };
        write();
        for (int k = 0; k < kArrowPulseFrames; ++k) {
            alpha -= kArrowPulseStep;
            write();
            co_await fw::NextFrame{};
        }
        for (int k = 0; k < kArrowPulseFrames; ++k) {
            alpha += kArrowPulseStep;
            write();
            co_await fw::NextFrame{};
        }
    }
}

void GameManager::OnDestroy() {
    // Catches the seconds since the last mark, however the ride is left. With a mark at 100 and a
    // ride ended at 160, that call adds 60; unloading at 165 adds only 5 more.
    CalculateGameTime();
}

void GameManager::RequestRewardedVideo() {
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get())
        ads->ShowRewardedAd();
    else
        fw::log::Warning("No rewarded-video controller: the video cannot be shown");
}
