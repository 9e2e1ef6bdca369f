// GameManager's mission outcome: completion with its celebration, stars and counters, failure,
// and what a watched rewarded video grants.
#include <string>

#include "menus/camerroate.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/DatabaseManager.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "ride/RideHelpers.h"
#include "riders/BikeCamera.h"

namespace {

constexpr int kLastLevelIndex = 19;         // of the 20 levels
constexpr int kCounterSteps = 50;           // most steps a coin counter takes
constexpr float kStarSeconds = 0.8f;        // between two stars
constexpr float kCelebrationFov = 75.0f;    // degrees
constexpr int kDances = 3;                  // values of the celebration bicycle's "state"
constexpr int kEarningsAchievement = 50000; // coins of level rewards

using fw::PlayerPrefs;

/// Marks achievement `n` claimable unless it was claimed already.
void OfferAchievement(int n) {
    const std::string prefix = "Achievement" + std::to_string(n);
    if (PlayerPrefs::GetInt(prefix + "Claimed") == 0) PlayerPrefs::SetInt(prefix + "Available", 1);
}

void SetCameraEnabled(const fw::Ref<BikeCamera>& camera, bool enabled) {
    if (camera) camera->SetEnabled(enabled);
}

}  // namespace

void GameManager::MissionComplete() {
    if (isGameOver) return;
    fw::Analytics::CustomEvent("gameOver");
    const bool first = finishCounter == 1;
    ride::SetShown(nextButton, first);
    ride::SetShown(unlockNextLevelText, !first);
    ride::SetShown(firstPosAnim, first);
    isGameOver = true;
    missionCompleted = true;
    CalculateGameTime();
    ride::Play(&SoundManager::levelCompleteClip);
    if (timerCoroutine) StopRoutine(timerCoroutine);
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (first && store) {
        int u = store->GetLevelsUnlocked();
        if (u <= kLastLevelIndex - 1 && currentLevel >= u) store->SetLevelsUnlocked(++u);
        if (u == 14 && PlayerPrefs::GetInt("Achievement6Claimed") == 0)
            OfferAchievement(6);
        else if (u == 4)
            OfferAchievement(4);
    }
    SetCameraEnabled(bikeCamera, false);
    // Free ride has no level: the L key may still end it, with nothing to pay or celebrate.
    if (levelInfo) {
        ride::SetShown(levelInfo->fireWorks, true);
        if (store) store->AddCoins(levelInfo->levelReward);
        // With the payment, not after the counters: Home on the panel while they run would lose it.
        CountEarnings(levelInfo->levelReward);
    }
    StartRoutine(CompletionRoutine());
}

fw::Routine GameManager::CompletionRoutine() {
    starsEarned = 4 - finishCounter;
    co_await fw::Seconds{waitOneSecond};

    ride::SetShown(gameplayPanel, false);
    ride::SetShown(bicycleObj, false);
    if (levelInfo && bikeCamera) {
        if (fw::Transform* pose = levelInfo->cameraEndPos.Get())
            bikeCamera->transform().SetPositionAndRotation(pose->position(), pose->rotation());
        const bool haveDancer = currentVehicle >= 0 && currentVehicle < static_cast<int>(dancingBicycles.size()) &&
                                dancingBicycles[currentVehicle];
        fw::Transform* dancePose = levelInfo->vehicleEndPos.Get();
        if (haveDancer && dancePose) {
            fw::GameObject* dancer =
                fw::Instantiate(*dancingBicycles[currentVehicle], dancePose->position(), dancePose->rotation());
            const int dance = fw::Random::Range(0, kDances);
            if (dancer)
                for (fw::Animator* animator : dancer->GetComponentsInChildren<fw::Animator>(true))
                    animator->SetInteger("state", dance);
        }
        // The end view turns slowly round the celebration.
        if (auto* orbit = bikeCamera->GetComponent<camerroate>()) {
            orbit->Player = dancePose;
            orbit->SetEnabled(true);
        }
    }
    if (bikeCamera)
        if (auto* camera = bikeCamera->GetComponent<fw::Camera>()) camera->fieldOfView = kCelebrationFov;
    co_await fw::Seconds{waitOneSecond};
    for (int k = 0; k < 4; ++k) co_await fw::Seconds{waitOneSecond};

    ride::SetShown(missionCompletePanel, true);
    ride::SetShown(bicycleObj, false);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (fw::Image* star = stars[i].Get()) {
            star->sprite = static_cast<int>(i) < starsEarned ? starYellow : starGray;
            star->gameObject().SetActive(true);
        }
        ride::Play(&SoundManager::coinPopClip);
        co_await fw::Seconds{kStarSeconds};
    }

    const int reward = levelInfo ? levelInfo->levelReward : 0;
    levelReward = reward;
    co_await CountUp(levelCompleteRewardText, reward);
    ride::StopOneShot();
    DatabaseManager* store = DatabaseManager::instance.Get();
    co_await CountUp(coinsTextGameComplete, store ? store->GetCoins() : 0);

    levelEarning = reward;
}

void GameManager::CountEarnings(int reward) {
    if (PlayerPrefs::GetInt("Achievement5Claimed") != 0) return;
    const int earnings = PlayerPrefs::GetInt("GameEarnings") + reward;
    PlayerPrefs::SetInt("GameEarnings", earnings);
    if (earnings >= kEarningsAchievement) PlayerPrefs::SetInt("Achievement5Available", 1);
}

fw::Routine GameManager::CountUp(fw::Ref<fw::Text> text, int total) {
    const int steps = total > kCounterSteps - 1 ? kCounterSteps : total;
    const int step = total > kCounterSteps - 1 ? total / kCounterSteps : 1;
    ride::Play(&SoundManager::coinsCounting);
    int sum = 0;
    for (int k = 0; k < steps; ++k) {
        sum += step;
        ride::SetText(text, std::to_string(sum));
        co_await fw::Seconds{waitTemp};
    }
    // The steps fall short by the division's remainder.
    ride::SetText(text, std::to_string(total));
}

void GameManager::MissionFail(int /*reason*/) {
    if (isGameOver) return;
    if (currentMode == 0) {
        ride::SetShown(skipLevelObj, false);
        ride::SetText(reasonText, "Time Up");
    }
    CalculateGameTime();
    if (DatabaseManager* store = DatabaseManager::instance.Get())
        ride::SetText(coinsTextGameover, std::to_string(store->GetCoins()));
    isGameOver = true;
    ride::SetShown(gameplayPanel, false);
    if (timerCoroutine) StopRoutine(timerCoroutine);
    SetCameraEnabled(bikeCamera, false);
    StartRoutine(FailRoutine());
}

fw::Routine GameManager::FailRoutine() {
    co_await fw::Seconds{waitOneSecond};
    ride::SetShown(missionFailPanel, true);
    ride::SetShown(bicycleObj, false);
}

void GameManager::WatchVideoToSkipLevel() {
    currentReward = 1;
    RequestRewardedVideo();
}

void GameManager::RewardUser() {
    if (currentReward == 1) {
        // A skip turns a failed ride into a completed one; a reward that arrives again after
        // that (a video reported twice) would pay the level's reward a second time.
        if (missionCompleted) {
            fw::log::Warning("A skip-level reward arrived for a ride already completed; ignored");
            return;
        }
        isGameOver = false;
        ride::SetShown(missionFailPanel, false);
        MissionComplete();
    } else if (currentReward == 0) {
        ++livesCounter;
        ResetCar(0);
    }
}
