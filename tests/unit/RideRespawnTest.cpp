// The player's trigger volumes, checkpoints, water falls, lives and the one-more-respawn video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RideFixture.h"
#include "ads/Data_Vexa.h"
#include "ads/RewardedAdsController.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Lifetime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Notices.h"
#include "platform/ui/Text.h"
#include "progress/DatabaseManager.h"
#include "ride/CarController.h"
#include "ride/CheckpointTrigger.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "riders/BikeCamera.h"

namespace ride_test {
namespace {

using fw::PlayerPrefs;
using fw::ads::AdKind;
using fw::ads::TestAdNetworks;
using RideRespawn = Ride;

// Straight-line distance between the bicycle and a pose, which must not be null. Tests compare it
// with a small tolerance instead of testing for equality.
float DistanceTo(GameManager* gm, const fw::Transform* pose) {
    return glm::distance(gm->vehicleTransform->position(), pose->position());
}

// The second checkpoint comes 1.0 s after the first, and the last check 1.1 s later. That is 2.1 s
// after the first notice but just 1.1 s after the second, so a hidden notice proves that the
// second did not restart the delay.
TEST_F(RideRespawn, ACheckpointSavesItsTargetOnceAndTheNoticeHidesTwoSecondsAfterTheFirst) {
    Open(1);
    gm->StartGame(1);
    Enter("CheckPoints/CheckPoint0");
    fw::GameObject* first = Volume("CheckPoints/CheckPoint0");
    EXPECT_FALSE(first->activeSelf()) << "each checkpoint counts once";
    EXPECT_EQ(gm->lastSavedPos.Get(), first->transform().Find("Target"));
    EXPECT_TRUE(gm->checkPointSavedText->activeSelf());
    EXPECT_TRUE(car->checkPointPS->isPlaying());
    Run(1.0f);
    Enter("CheckPoints/CheckPoint1");
    EXPECT_EQ(gm->lastSavedPos.Get(), Volume("CheckPoints/CheckPoint1")->transform().Find("Target"));
    Run(1.1f);
    EXPECT_FALSE(gm->checkPointSavedText->activeSelf()) << "the first timed call hides it early";
    EXPECT_EQ(fw::audio::TakePlayed(), (std::vector<std::string>{"checkPointClip", "checkPointClip"}));
}

TEST_F(RideRespawn, ACheckpointWithoutATargetKeepsTheLastRespawnPose) {
    struct Case {
        const char* what;
        bool trigger;  // the volume carries a CheckpointTrigger (with its target emptied)
    };
    for (const Case& c : {Case{"no target", true}, Case{"no trigger", false}}) {
        // Called by hand so that each case gets a fresh scene and preferences, paired with
        // TearDown at the end of the loop body. Pointers from the previous pass are invalid from
        // here on.
        SetUp();
        Open(1);
        SCOPED_TRACE(c.what);
        fw::GameObject* volume = Volume("CheckPoints/CheckPoint1");
        auto* trigger = volume->GetComponent<CheckpointTrigger>();
        if (c.trigger) {
            trigger->targetPos = nullptr;
        } else {
            fw::Destroy(trigger);
            // Destroy takes effect at the end of a frame, so one must pass before the volume
            // really lacks its trigger.
            Frames(1);
        }
        Enter("CheckPoints/CheckPoint0");
        // The pose from the first checkpoint, which the second must not replace. The second volume
        // still plays its clip and switches itself off, even with no pose to offer.
        const fw::Transform* saved = gm->lastSavedPos.Get();
        Enter("CheckPoints/CheckPoint1");
        EXPECT_EQ(gm->lastSavedPos.Get(), saved);
        EXPECT_FALSE(volume->activeSelf());
        EXPECT_EQ(fw::audio::TakePlayed(), (std::vector<std::string>{"checkPointClip", "checkPointClip"}));
        // Puts the bicycle far from the saved pose, so that ending up near it can come from the
        // respawn alone.
        gm->vehicleTransform->SetPosition({0.0f, 0.0f, 70.0f});
        gm->ResetCar(1);
        EXPECT_LT(DistanceTo(gm, saved), 0.05f) << "the fall still respawns";
        TearDown();
    }
}

// 50 in the store plus 600 from both pickups makes 650. The screen, the preferences and the
// DatabaseManager are all read, since they must agree on the balance.
TEST_F(RideRespawn, ACoinAndAGiftAddSixHundredOnTheHudAndInTheStore) {
    PlayerPrefs::SetInt("Coins", 50);
    Open(1);
    Enter("Coin");
    Enter("Gift");
    EXPECT_EQ(gm->coinsTextGameplay->text, "650");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 650);
    EXPECT_EQ(DatabaseManager::instance->GetCoins(), 650);
    EXPECT_FALSE(Volume("Coin")->activeSelf());
    EXPECT_FALSE(Volume("Gift")->activeSelf());
    EXPECT_TRUE(car->coinsPS->isPlaying());
    EXPECT_TRUE(gm->giftPSConfetti->isPlaying() && gm->giftPSCoin->isPlaying());
}

// Starts with three lives and follows the count 2, 1, 0. Reaching 0 still respawns and offers the
// video; the next fall takes it to -1 and ends the ride.
TEST_F(RideRespawn, ThreeWaterFallsCostALifeEachThenTheFourthFails) {
    Open(1);
    gm->StartGame(1);
    Enter("CheckPoints/CheckPoint0");
    const fw::Transform* saved = gm->lastSavedPos.Get();
    auto* body = gm->bicycleObj->GetComponent<fw::Rigidbody>();
    // Remembered before the first fall, because water raises the drag to 10 and the respawn must
    // restore the bicycle's own value, not a fixed one.
    const float ownDrag = body->drag;
    for (const char* lives : {"2", "1", "0"}) {
        SCOPED_TRACE(lives);
        // Enter does not move the bicycle, so it is placed in the water by hand; otherwise the
        // distance check before the respawn would prove nothing.
        gm->vehicleTransform->SetPosition(Volume("Water")->transform().position());
        Enter("Water");
        Enter("Water2");  // the next volume of the same lake: still one fall
        EXPECT_FALSE(gm->bikeCamera->enabled());
        EXPECT_EQ(body->drag, 10.0f);
        EXPECT_TRUE(gm->waterSplashPS->isPlaying());
        // Brackets the two-second delay: at 1.9 s the bicycle is still in the water, and at 2.05 s
        // it is back at the checkpoint.
        Run(1.9f);
        EXPECT_GT(DistanceTo(gm, saved), 5.0f) << "still in the water";
        Run(0.15f);
        EXPECT_LT(DistanceTo(gm, saved), 0.05f);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(gm->bikeCamera->enabled());
        EXPECT_EQ(body->drag, ownDrag);
        EXPECT_EQ(gm->livesCounterText->text, lives);
        // The body is held kinematic at first, so it stays put at the respawn pose; by 0.3 s later
        // it moves under physics again.
        Run(0.3f);
        EXPECT_FALSE(body->isKinematic) << "handed back to physics";
    }
    EXPECT_TRUE(gm->livesCounterWatchVideo->activeSelf());
    EXPECT_FALSE(gm->isGameOver);

    Enter("Water");
    Run(2.1f);
    EXPECT_TRUE(gm->isGameOver);
    EXPECT_EQ(gm->livesCounter, -1);
    EXPECT_LT(DistanceTo(gm, saved), 0.05f) << "respawned all the same";
    // The fail panel follows about a second after the fail, which itself came with the respawn, so
    // it needs a wait of its own.
    Run(1.1f);
    EXPECT_TRUE(gm->missionFailPanel->activeSelf());
}

TEST_F(RideRespawn, AtNoLivesTheVideoControlBuysOneRespawnWhenWatchedAndNothingOtherwise) {
    struct Case {
        const char* what;
        bool ready;
        fw::ads::ShowResult result;
        bool respawned;
    };
    // The last case keeps the Finished result, so the missing respawn there can come from the
    // network not being ready and from nothing else.
    for (const Case& c : {Case{"watched", true, fw::ads::ShowResult::Finished, true},
                          Case{"skipped", true, fw::ads::ShowResult::Skipped, false},
                          Case{"none ready", false, fw::ads::ShowResult::Finished, false}}) {
        SetUp();
        TestAdNetworks::Install();
        // Readiness and result are set for the same network index, 2; they must stay paired for
        // the ad to behave as the case describes.
        TestAdNetworks::SetReady(2, AdKind::Rewarded, c.ready);
        TestAdNetworks::SetNextResult(2, c.result);
        Open(1);
        SCOPED_TRACE(c.what);
        gm->StartGame(1);
        gm->livesCounter = 0;
        gm->vehicleTransform->SetPosition({0.0f, 0.0f, 30.0f});
        // Argument 0 asks for the video, while the falls in the other tests pass 1. With the test
        // networks the result is already in when the call returns, so no frame is run before the
        // checks.
        gm->ResetCar(0);  // the one-more-respawn control
        EXPECT_EQ(gm->currentReward, 0);
        EXPECT_EQ(DistanceTo(gm, gm->lastSavedPos.Get()) < 0.05f, c.respawned);
        EXPECT_EQ(gm->livesCounter, 0);
        // A respawn writes the count, 0, to the text. Without one the scene's initial "3" remains,
        // because the line that set livesCounter did not touch the text. The bought respawn costs
        // no life.
        EXPECT_EQ(gm->livesCounterText->text, c.respawned ? "0" : "3");
        EXPECT_FALSE(gm->isGameOver);
        if (!c.ready) { EXPECT_EQ(fw::ui::Notices::TakeShown(), std::vector<std::string>{"Video ad not available at this time"}); }
        TearDown();
    }
}

TEST_F(RideRespawn, AVideoEndingAfterTheRideIsGoneRewardsNothing) {
    Open(1);
    gm->livesCounter = 0;
    gm->ResetCar(0);  // the house video: no network is set up
    // Half a second in, the video is still running when the ride is destroyed, so its end arrives
    // with no GameManager alive.
    Frames(30);
    fw::Destroy(&gm->gameObject());
    Frames(1);
    ASSERT_FALSE(GameManager::instance);
    // Taken after the ride is gone. The video's own end adds one and the direct call below adds
    // another, hence the + 2; both must get through without a ride to reward.
    const int granted = RewardedAdsController::Instance->rewardsGranted;
    Run(6.0f);
    Data_Vexa::RewardedAdWatched();  // and one more, late
    EXPECT_EQ(RewardedAdsController::Instance->rewardsGranted, granted + 2) << "the house video ended and was counted";
}

TEST_F(RideRespawn, ARespawnAfterTheWorldIsGoneMovesNothing) {
    Open(1);
    Enter("CheckPoints/CheckPoint0");
    // The saved pose belongs to a checkpoint inside the level, so destroying the level takes the
    // pose with it.
    fw::Destroy(&gm->levelInfo->gameObject());
    Frames(1);
    const fw::Vec3 before = gm->vehicleTransform->position();
    gm->ResetCar(1);
    EXPECT_EQ(gm->vehicleTransform->position(), before);
    // The life is spent even though there is nowhere to go, and the body must still be released to
    // physics afterwards.
    EXPECT_EQ(gm->livesCounter, 2);
    Run(0.3f);
    EXPECT_FALSE(gm->bicycleObj->GetComponent<fw::Rigidbody>()->isKinematic);
}

TEST_F(RideRespawn, FreeRideRespawnsWithoutLives) {
    Open(0);
    gm->StartGame(0);
    // Five falls are more than the three lives a level allows, so a count still at 3 shows that
    // free ride does not spend them.
    for (int fall = 0; fall < 5; ++fall) {
        gm->vehicleTransform->SetPosition({0.0f, 0.0f, 40.0f});
        gm->ResetCar(1);
        EXPECT_LT(DistanceTo(gm, gm->lastSavedPos.Get()), 0.05f);
        Run(0.3f);
    }
    EXPECT_EQ(gm->livesCounter, 3);
    EXPECT_FALSE(gm->isGameOver);
    EXPECT_FALSE(gm->livesCounterWatchVideo->activeSelf());
}

TEST_F(RideRespawn, TheFinishCountsThePlayersPlaceAndCompletes) {
    Open(1);
    gm->StartGame(1);
    // With one finisher counted, the player's entry raises the count to 2, which is the place.
    // Second place completes the mission but leaves the next button off.
    gm->finishCounter = 1;  // a rival came in first
    Enter("EndPoint");
    EXPECT_EQ(gm->finishCounter, 2);
    EXPECT_TRUE(gm->isGameOver);
    EXPECT_EQ(gm->bicycleObj->GetComponent<fw::Rigidbody>()->drag, 5.0f);
    EXPECT_FALSE(gm->nextButton->activeSelf());
}

TEST_F(RideRespawn, ThePKeyJumpsToEachCheckpointInTurnAndSavesNothing) {
    Open(1);
    const fw::Transform* start = gm->lastSavedPos.Get();
    // The third press returns to the first checkpoint, which shows that the order wraps around
    // after the last one.
    for (const char* checkPoint : {"CheckPoints/CheckPoint0", "CheckPoints/CheckPoint1", "CheckPoints/CheckPoint0"}) {
        PressKey("P");
        // Looser than the 0.05 used elsewhere, because PressKey runs a further frame after the
        // jump and the bicycle may shift a little.
        EXPECT_LT(DistanceTo(gm, Volume(checkPoint)->transform().Find("Target")), 0.3f) << checkPoint;
    }
    EXPECT_EQ(gm->lastSavedPos.Get(), start);
    EXPECT_TRUE(Volume("CheckPoints/CheckPoint0")->activeSelf());
}

// Swaps the tags on existing volumes to show that the tag decides, not the name: "Coin" tagged
// Dancing disappears without paying, and "Gift" left Untagged stays in place and pays nothing.
TEST_F(RideRespawn, DancingSceneryVanishesAndUntaggedVolumesDoNothing) {
    Open(1);
    fw::GameObject* coin = Volume("Coin");
    coin->SetTag("Dancing");
    Enter("Coin");
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    fw::GameObject* gift = Volume("Gift");
    gift->SetTag("Untagged");
    Enter("Gift");
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
}

}  // namespace
}  // namespace ride_test
