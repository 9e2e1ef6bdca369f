// GameManager's ride timers, the play-time total, pause and the ways out of the ride.
#include <algorithm>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DatabaseManager.h"
#include "ride/GameManager.h"
#include "ride/RideHelpers.h"

namespace {

constexpr int kAchievement1Seconds = 600;
constexpr int kAchievement3Seconds = 1200;

fw::Rigidbody* BodyOf(const fw::Ref<fw::GameObject>& bicycle) {
    return bicycle ? bicycle->GetComponent<fw::Rigidbody>() : nullptr;
}

}  // namespace

std::string GameManager::FormatTime(int seconds) const {
    seconds = std::max(seconds, 0);  // a clock never shows time before its start
    return fmt::format("{}{}{:02}", seconds / 60, colonText, seconds % 60);
}

void GameManager::ShowTime(int seconds) { ride::SetText(timerText, FormatTime(seconds)); }

fw::Routine GameManager::TimerCoroutine() {
    co_await fw::NextFrame{};
    ShowTime(time);
    for (;;) {
        co_await fw::Seconds{waitOneSecond};
        if (isGameOver) co_return;
        ++time;
        ShowTime(time);
    }
}

fw::Routine GameManager::TimerCoroutineFreeMode(int totalTime) {
    co_await fw::NextFrame{};
    int left = totalTime;
    ShowTime(left);
    for (int i = 0; i < totalTime; ++i) {
        --left;
        ShowTime(left);
        co_await fw::Seconds{waitOneSecond};
    }
    MissionFail(0);
}

void GameManager::CalculateGameTime() {
    // Each second counts once: the mark moves on, so the ride's end and the scene's unloading
    // do not both add the seconds before the end.
    const int now = static_cast<int>(fw::Time::timeAsDouble());
    const int g = fw::PlayerPrefs::GetInt("GameTime") + (now - startTime);
    startTime = now;
    fw::PlayerPrefs::SetInt("GameTime", g);
    if (g >= kAchievement1Seconds && fw::PlayerPrefs::GetInt("Achievement1Claimed") == 0)
        fw::PlayerPrefs::SetInt("Achievement1Available", 1);
    if (g >= kAchievement3Seconds && fw::PlayerPrefs::GetInt("Achievement3Claimed") == 0)
        fw::PlayerPrefs::SetInt("Achievement3Available", 1);
}

void GameManager::Pause() {
    // A second pause would read the stopped bicycle and lose the velocity saved by the first.
    if (isPaused) return;
    fw::Time::SetTimeScale(0.0f);
    isPaused = true;
    ride::SetShown(pausePanel, true);
    ride::SetShown(gameplayPanel, false);
    if (fw::Rigidbody* body = BodyOf(bicycleObj)) velocity = body->velocity();
    ride::SetShown(bicycleObj, false);
    ride::Play(&SoundManager::buttonClickClip);
}

void GameManager::Resume() {
    // A tutorial stop under the pause panel still holds the ride until its page is answered.
    fw::Time::SetTimeScale(tutorialHint ? 0.0f : 1.0f);
    isPaused = false;
    ride::SetShown(pausePanel, false);
    ride::SetShown(gameplayPanel, true);
    ride::Play(&SoundManager::buttonClickClip);
    ride::SetShown(bicycleObj, true);
    if (fw::Rigidbody* body = BodyOf(bicycleObj)) body->SetVelocity(velocity);
}

void GameManager::Home() {
    if (!isPaused) ride::SetShown(adsCallerEnd, true);
    fw::scenes::Load("menu");
    ride::Play(&SoundManager::buttonClickClip);
}

void GameManager::Restart() {
    if (!isPaused) ride::SetShown(adsCallerEnd, true);
    fw::scenes::ReloadActive();
    ride::Play(&SoundManager::buttonClickClip);
}

void GameManager::Next() {
    currentLevel = currentLevel < static_cast<int>(levelsPrefabs.size()) - 1 ? currentLevel + 1 : 0;
    if (DatabaseManager* store = DatabaseManager::instance.Get()) store->SetCurrentLevel(currentLevel);
    ride::SetShown(adsCallerEnd, true);
    fw::scenes::ReloadActive();
    ride::Play(&SoundManager::buttonClickClip);
}
