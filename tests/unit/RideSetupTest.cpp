// The ride's set-up in both modes, out-of-range stored indices, the countdown and the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RideFixture.h"
#include "bike/BikeControl.h"
#include "menus/MainMenu.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/paths/PathFollower.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ride/CarController.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "ride/PositionManager.h"
#include "ride/VehicleInfo.h"
#include "riders/BikeCamera.h"

namespace ride_test {
namespace {

// Strictly less than a thousandth of a unit apart counts as the same place, which leaves room for
// rounding as a pose passes through parent transforms.
bool Near(fw::Vec3 a, fw::Vec3 b) { return glm::distance(a, b) < 1e-3f; }

// Reads the standings as "object#number" in list order. With no PositionManager the list comes
// back empty, so a caller's comparison fails with a readable difference instead of a crash; an
// entry whose racer no longer exists shows as "gone".
std::vector<std::string> StandingsNames() {
    std::vector<std::string> names;
    if (!PositionManager::instance) return names;
    for (const CarPos& car : PositionManager::instance->listOfCars)
        names.push_back(car.vehicleInfo ? car.vehicleInfo->gameObject().name() + "#" + std::to_string(car.vehicleInfo->vehicleNo)
                                        : "gone");
    return names;
}

using RideSetUp = Ride;

struct LevelCase {
    bool nullRival;
    std::vector<std::string> standings;  // racer object and racer number, in registration order
};

// Each case calls SetUp and TearDown itself, inside the pair the framework already runs round the
// test body, so the fixture has to stand two of either in a row.
TEST_F(RideSetUp, LevelModeSpawnsTheLevelRivalsAndStandingsInOrder) {
    // A missing rival leaves a gap in the numbers: the second rival stays 1 and the bicycle stays
    // 2, because numbers follow the slot and not the count of racers present.
    for (const LevelCase& c : std::vector<LevelCase>{{false, {"Rival#0", "Rival#1", "Bike#2"}}, {true, {"Rival#1", "Bike#2"}}}) {
        SetUp();
        Options().nullRival = c.nullRival;
        Open(1, 0, 0, false);  // before the first frame ranks the racers
        SCOPED_TRACE(c.nullRival ? "rival 0 missing" : "two rivals");
        ASSERT_TRUE(gm->levelInfo);
        LevelInfo& info = *gm->levelInfo;
        EXPECT_EQ(StandingsNames(), c.standings);
        EXPECT_TRUE(gm->missionPanel->activeSelf());
        EXPECT_FALSE(gm->gameplayPanel->activeSelf());
        EXPECT_EQ(gm->objectiveText->text, "Finish first");
        ASSERT_TRUE(gm->bicycleObj && car);
        EXPECT_EQ(gm->bikeCamera->target.Get(), gm->bicycleObj.Get());
        EXPECT_EQ(gm->lastSavedPos.Get(), info.vehiclePos.Get());
        EXPECT_TRUE(Near(gm->vehicleTransform->position(), info.vehiclePos->position()));
        // The empty slot is kept, so index 1 still pairs the second rival with the second path.
        ASSERT_EQ(info.aiPlayers.size(), 2u);
        EXPECT_EQ(static_cast<bool>(info.aiPlayers[0]), !c.nullRival);
        ASSERT_TRUE(info.aiPlayers[1]);
        EXPECT_EQ(info.aiPlayers[1]->path.Get(), info.aiPaths[1].Get());
        EXPECT_EQ(info.aiPlayers[1]->speed, 6.0f);
        EXPECT_FALSE(info.aiPlayers[1]->isFollowing()) << "rivals wait for the start";
        auto* player = gm->bicycleObj->GetComponent<VehicleInfo>();
        EXPECT_EQ(player->checkPointsForPosition.Get(), info.checkPointsForPosition.Get());
        // Three bars in both cases: a missing rival does not shorten the list.
        EXPECT_EQ(player->progressBars.size(), 3u);
        // The frame comes last because it ranks the racers; the names above had to be read while
        // still in registration order.
        Frames(1);
        EXPECT_EQ(player->totalCheckPoints, 2) << "the standings measure on the level's triggers";
        TearDown();
    }
}

TEST_F(RideSetUp, FreeRideRemovesTheStandingsAndStartsAtTheFreeRidePose) {
    for (bool wired : {true, false}) {
        SetUp();
        Options().freeModePos = wired;
        Open(0, 1);
        SCOPED_TRACE(wired ? "pose wired" : "pose found in the world");
        Frames(1);
        EXPECT_FALSE(gm->levelInfo);
        // The static pointer and the scene search are checked separately, since either could be
        // gone while the other remained.
        EXPECT_FALSE(PositionManager::instance);
        EXPECT_EQ(fw::FindObjectOfType<PositionManager>(), nullptr);
        EXPECT_EQ(gm->bicycleObj->GetComponent<VehicleInfo>(), nullptr);
        EXPECT_TRUE(gm->missionPanelFreeMode->activeSelf());
        EXPECT_FALSE(gm->missionPanel->activeSelf());
        EXPECT_FALSE(gm->livesCounterText->gameObject().activeSelf());
        EXPECT_FALSE(gm->progressBarImage->activeSelf());
        for (auto& bar : gm->progressBars) EXPECT_FALSE(bar->gameObject().activeSelf());
        ASSERT_TRUE(gm->lastSavedPos);
        EXPECT_EQ(gm->lastSavedPos->gameObject().name(), "FreeModePos");
        // Both candidate poses carry the name FreeModePos, so only the position tells which one
        // was taken: (-5, 0, -5) for the wired one, (5, 0, 5) for the one found in the world.
        const fw::Vec3 expected = wired ? fw::Vec3(-5.0f, 0.0f, -5.0f) : fw::Vec3(5.0f, 0.0f, 5.0f);
        EXPECT_TRUE(Near(gm->lastSavedPos->position(), expected));
        TearDown();
    }
}

TEST_F(RideSetUp, AStoredIndexOutOfRangeRidesIndexZeroWithAWarning) {
    struct Case {
        int level, vehicle;
        const char* warned;
    };
    // One index is wrong in each case, above the range or below it, so the expected word shows
    // which of the two was reported.
    for (const Case& c : {Case{7, 0, "level"}, Case{-1, 0, "level"}, Case{0, 3, "bicycle"}}) {
        SetUp();
        // Emptied before Open, or the second case would be satisfied by the "Stored level" line
        // the first one left behind.
        fw::log::Clear();
        Open(1, c.level, c.vehicle);
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.vehicle));
        EXPECT_EQ(gm->currentLevel, 0);
        EXPECT_EQ(gm->currentVehicle, 0);
        EXPECT_TRUE(gm->levelInfo && gm->bicycleObj);
        bool warned = false;
        for (const fw::LogLine& line : fw::log::Lines())
            warned |= line.level == fw::LogLevel::Warning && line.text.find(std::string("Stored ") + c.warned) != std::string::npos;
        EXPECT_TRUE(warned);
        TearDown();
    }
}

TEST_F(RideSetUp, CountdownShowsThreeTwoOneGoASecondApartThenStarts) {
    Open(1);
    gm->CountTextCoroutine();
    std::vector<std::string> shown;
    // The text is read in the middle of each second, at 0.5, 1.5, 2.5 and 3.5 s, so a frame of
    // rounding at the change cannot pick up the neighbouring word.
    for (int s = 0; s < 4; ++s) {
        Run(0.5f);
        shown.push_back(gm->countText->text);
        EXPECT_FALSE(gm->gameplayPanel->activeSelf()) << "not started at " << s + 0.5f << " s";
        Run(0.5f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Go"}));
    EXPECT_EQ(fw::audio::TakePlayed(), (std::vector<std::string>{"three", "two", "one", "go"}));
    // Four seconds have run by now; the extra tenth carries the ride safely over the boundary
    // where the last wait ends.
    Run(0.1f);
    EXPECT_FALSE(gm->countText->gameObject().activeSelf());
    EXPECT_FALSE(gm->missionPanel->activeSelf());
    EXPECT_TRUE(gm->gameplayPanel->activeSelf());
    EXPECT_TRUE(gm->timerCoroutine);
    for (auto& follower : gm->levelInfo->aiPlayers) EXPECT_TRUE(follower->isFollowing());
}

TEST_F(RideSetUp, ASecondStartNeitherDoublesTheClockNorSendsTheRivalsBack) {
    Open(1);
    gm->StartGame(1);
    // Both runs end away from a whole second: the clock stands at 10 after 10.2 s and at 15 after
    // 15.7 s, a difference of 5. A second clock ticking beside the first would give about 10.
    Run(10.2f);
    fw::PathFollower* rival = gm->levelInfo->aiPlayers[0].Get();
    const float travelled = rival->distanceTravelled;
    EXPECT_GT(travelled, 20.0f);
    const int before = gm->time;
    gm->StartGame(1);
    Run(5.5f);
    EXPECT_EQ(gm->time - before, 5) << "one clock";
    // A rival sent back to the start would have had 5.5 s to cover what took it 10.2 s, so its
    // distance would come out smaller.
    EXPECT_GT(rival->distanceTravelled, travelled);
}

TEST_F(RideSetUp, ATutorialRideLocksTheControlsAndStartsTheClockWithoutTheRivals) {
    MainMenu::isTutorial = true;
    Open(1);
    MainMenu::isTutorial = true;  // the fixture's own tear-down clears it
    EXPECT_FALSE(gm->raceButton->interactable);
    EXPECT_FALSE(gm->nosButton->interactable);
    EXPECT_TRUE(gm->tutorialScreen->activeSelf());
    gm->StartGame(1);
    Run(1.5f);
    EXPECT_EQ(gm->timerText->text, "0:01");
    for (auto& follower : gm->levelInfo->aiPlayers) EXPECT_FALSE(follower->isFollowing());
    // The flag is static and outlives the scene, so leaving it set would turn the following rides
    // into tutorials.
    MainMenu::isTutorial = false;
}

TEST_F(RideSetUp, TheBoostWidensTheChaseCameraAndItNarrowsAgainAfter) {
    Open(1);
    gm->StartGame(1);
    auto* bike = gm->bicycleObj->GetComponent<BikeControl>();
    bike->accelFwd = 1.0f;
    // Holding shift only asks for the boost; shifting, read in the loop, tells whether the bicycle
    // really has it.
    bike->shift = true;
    float widest = gm->bikeCamera->targetFov;
    bool boosted = false;
    for (int f = 0; f < 8 * 60; ++f) {
        Frames(1);
        boosted |= bike->shifting;
        // The largest value over the 480 frames is kept, so the test does not depend on the frame
        // at which the view is widest.
        widest = std::max(widest, gm->bikeCamera->targetFov);
    }
    // Asserted first, so that a ride too slow to boost is not mistaken for a camera that fails to
    // widen.
    ASSERT_TRUE(boosted) << "the ride reached boost speed";
    EXPECT_GT(widest, 62.0f);
    bike->shift = false;
    const float before = gm->bikeCamera->targetFov;
    Run(2.0f);
    EXPECT_LT(gm->bikeCamera->targetFov, before);
    EXPECT_GE(gm->bikeCamera->targetFov, 60.0f);
}

TEST_F(RideSetUp, ArrowsScrollInGameTimeAndPulseInFrames) {
    Open(1);
    const float start = gm->arrowRed->color.a;
    Frames(40);
    // The pulse takes 0.01 off the alpha per frame: 0.4 over these 40 frames and another 0.3 over
    // the 30 paused ones. The starting alpha must be high enough for the pulse not to turn round
    // within those 70 frames.
    EXPECT_NEAR(gm->arrowRed->color.a, start - 0.4f, 1e-3f);
    EXPECT_NEAR(gm->arrowGreen->color.a, gm->arrowRed->color.a, 1e-6f);
    EXPECT_GT(gm->arrowsMat->textureOffset.y, 0.3f);
    gm->Pause();
    const float offset = gm->arrowsMat->textureOffset.y;
    const float alpha = gm->arrowRed->color.a;
    Frames(30);
    EXPECT_EQ(gm->arrowsMat->textureOffset.y, offset) << "paused: the arrows stand";
    EXPECT_NEAR(gm->arrowRed->color.a, alpha - 0.3f, 1e-3f) << "paused: the pulse goes on";
}

}  // namespace
}  // namespace ride_test
