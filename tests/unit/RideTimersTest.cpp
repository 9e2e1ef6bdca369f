// The ride timers, pause, the play-time total and the way on to the next level.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "RideFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "ride/GameManager.h"

namespace ride_test {
namespace {

using fw::PlayerPrefs;
using RideTimers = Ride;

TEST_F(RideTimers, TimeShowsWholeMinutesAndTwoDigitsOfSeconds) {
    Open(1);
    // Minutes are not carried into hours, so 3600 gives 60:00, and a negative time shows as zero.
    // The largest int checks for overflow: 35791394 * 60 + 7 = 2147483647.
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {3600, "60:00"}, {6000, "100:00"},
                 {INT_MAX, "35791394:07"}, {-5, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(gm->FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(RideTimers, LevelTimerCountsSeventyFiveSecondsAndStandsStillWhilePaused) {
    Open(1);
    gm->StartGame(1);
    // The half second keeps each reading clear of a tick. The clock shows 30 after 30.5 s, the 20
    // s spent paused add nothing, and 45 s more make 75.5, shown as 1:15.
    Run(30.5f);
    EXPECT_EQ(gm->timerText->text, "0:30");
    auto* body = gm->bicycleObj->GetComponent<fw::Rigidbody>();
    body->SetVelocity({0.0f, 0.0f, 2.0f});
    const fw::Vec3 velocity = body->velocity();
    gm->Pause();
    EXPECT_EQ(fw::Time::timeScale(), 0.0f);
    EXPECT_TRUE(gm->pausePanel->activeSelf());
    EXPECT_FALSE(gm->gameplayPanel->activeSelf());
    EXPECT_FALSE(gm->bicycleObj->activeSelf());
    gm->Pause();  // a second press must not lose the saved velocity
    Run(20.0f);
    EXPECT_EQ(gm->timerText->text, "0:30");
    gm->Resume();
    EXPECT_TRUE(gm->bicycleObj->activeSelf());
    EXPECT_FALSE(gm->pausePanel->activeSelf());
    EXPECT_TRUE(gm->gameplayPanel->activeSelf());
    // Compared straight after Resume, before a frame runs, so physics has had no chance to change
    // the restored velocity.
    EXPECT_NEAR(glm::distance(body->velocity(), velocity), 0.0f, 1e-4f);
    Run(45.0f);
    EXPECT_EQ(gm->timerText->text, "1:15");
}

TEST_F(RideTimers, FreeRideCountsDownFrom319AndFailsWithTimeUpAt200Seconds) {
    Open(0);
    gm->StartGame(0);
    EXPECT_FALSE(gm->missionPanelFreeMode->activeSelf());
    EXPECT_TRUE(gm->gameplayPanel->activeSelf());
    // The clock shows 199 s left at 0.5 s and nothing left at 199.5 s, yet the ride is still on:
    // zero is displayed for a whole second, and the failure comes with the tick at 200 s.
    Run(0.5f);
    EXPECT_EQ(gm->timerText->text, "3:19");
    Run(199.0f);
    EXPECT_EQ(gm->timerText->text, "0:00");
    EXPECT_FALSE(gm->isGameOver);
    Run(1.0f);
    EXPECT_TRUE(gm->isGameOver);
    EXPECT_EQ(gm->reasonText->text, "Time Up");
    EXPECT_FALSE(gm->skipLevelObj->activeSelf());
    EXPECT_FALSE(gm->gameplayPanel->activeSelf());
    EXPECT_FALSE(gm->missionFailPanel->activeSelf()) << "the fail panel follows a second later";
    Run(1.1f);
    EXPECT_TRUE(gm->missionFailPanel->activeSelf());
    EXPECT_FALSE(gm->bicycleObj->activeSelf());
}

TEST_F(RideTimers, PlayTimeCountsEachSecondOnceAndMarksTheAchievements) {
    // Each run adds 12 whole seconds, so 590 becomes 602 and 1190 becomes 1202. The first mark is
    // reached by 602, the third only by 1202, and one already claimed is not offered again.
    const struct {
        int before;
        bool claimed1, claimed3;
        int after, available1, available3;
    } cases[] = {
        {0, false, false, 12, 0, 0},       {590, false, false, 602, 1, 0}, {590, true, false, 602, 0, 0},
        {1190, false, false, 1202, 1, 1},  {1190, false, true, 1202, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        PlayerPrefs::SetInt("GameTime", c.before);
        PlayerPrefs::SetInt("Achievement1Claimed", c.claimed1);
        PlayerPrefs::SetInt("Achievement3Claimed", c.claimed3);
        Open(1);
        Run(12.3f);
        // The total is stored once by hand and once more as the manager goes. Were the same 12 s
        // added both times, the first case would end at 24.
        gm->CalculateGameTime();
        fw::Destroy(&gm->gameObject());  // the scene unloading adds the rest, not the same seconds again
        Frames(1);
        SCOPED_TRACE(c.before);
        EXPECT_EQ(PlayerPrefs::GetInt("GameTime"), c.after);
        EXPECT_EQ(PlayerPrefs::GetInt("Achievement1Available"), c.available1);
        EXPECT_EQ(PlayerPrefs::GetInt("Achievement3Available"), c.available3);
        TearDown();
    }
}

TEST_F(RideTimers, NextGoesToTheFollowingLevelAndWrapsPastTheLastExistingOne) {
    for (const auto& [from, to] : {std::pair{0, 1}, std::pair{1, 0}}) {
        SetUp();
        Open(1, from);
        // Counted after Open, so the load that opened the ride is not mistaken for the one Next
        // asks for.
        const uint64_t loads = fw::Engine::Get().sceneLoadCount();
        gm->Next();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), to);
        EXPECT_TRUE(gm->adsCallerEnd->activeSelf());
        Frames(2);
        // The reload replaces the manager, so from here on the checks go through the static
        // instance and not through gm.
        ASSERT_TRUE(GameManager::instance);
        EXPECT_EQ(fw::Engine::Get().sceneLoadCount(), loads + 1) << "the scene was loaded again";
        EXPECT_EQ(GameManager::instance->currentLevel, to);
        EXPECT_EQ(GameManager::instance->livesCounter, 3);
        TearDown();
    }
}

TEST_F(RideTimers, HomeFromThePausePanelShowsNoInterstitial) {
    for (bool paused : {true, false}) {
        SetUp();
        Open(1);
        if (paused) gm->Pause();
        gm->Home();
        // The ad object stays off only when Home is pressed from the pause panel; the scene load
        // is requested either way.
        EXPECT_EQ(gm->adsCallerEnd->activeSelf(), !paused);
        EXPECT_TRUE(fw::Engine::Get().sceneLoadPending());
        TearDown();
    }
}

}  // namespace
}  // namespace ride_test
