// The mission's outcome: stars, unlocks, achievements, the reward and balance counters, the
// fail panel, and what a watched video grants.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RideFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Lifetime.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DatabaseManager.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "riders/BikeCamera.h"

namespace ride_test {
namespace {

using fw::PlayerPrefs;
using RideOutcome = Ride;

// Expected readings of a counter: count multiples of step, then last if the multiples did not land
// on it. Steps(24, 50, 1234) gives 24, 48 up to 1200 and then 1234, while Steps(1, 30, 30) ends at
// 30 with nothing added. count must be at least 1, because back() is called on the list.
std::vector<int> Steps(int step, int count, int last) {
    std::vector<int> v;
    for (int k = 1; k <= count; ++k) v.push_back(step * k);
    if (v.back() != last) v.push_back(last);
    return v;
}

// The fields up to claimed6 are written to the preferences, options or manager before the finish;
// the rest is what must be found afterwards. Values are filled by position in the table below, so
// a new field must be added to each row at the same place.
struct CompleteCase {
    const char* what;
    int place, level, unlocked, reward, balanceBefore;
    int earningsBefore;
    bool claimed4, claimed5, claimed6;
    // Expected:
    int yellowStars, unlockedAfter;
    bool next;
    int available4, available5, available6, earningsAfter;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's text
// instead of its raw bytes.
void PrintTo(const CompleteCase& c, std::ostream* os) { *os << c.what; }

// Ride is already a Test, so the parameter comes from WithParamInterface; TestWithParam would
// bring in a second Test base.
class RideComplete : public Ride, public ::testing::WithParamInterface<CompleteCase> {};

// Walks the time line after MissionComplete: payment, unlock and earnings at once, the scene
// change by 1.1 s, the panel after 6 s, then stars and counters. The stored results are read right
// after the call, so a player who leaves early loses nothing.
TEST_P(RideComplete, StarsUnlockAchievementsAndCounters) {
    const CompleteCase& c = GetParam();
    // Must precede Open, since the level copies the reward when it is built.
    Options().levelReward = c.reward;
    PlayerPrefs::SetInt("Coins", c.balanceBefore);
    PlayerPrefs::SetInt("LevelsUnlocked", c.unlocked);
    PlayerPrefs::SetInt("GameEarnings", c.earningsBefore);
    PlayerPrefs::SetInt("Achievement4Claimed", c.claimed4);
    PlayerPrefs::SetInt("Achievement5Claimed", c.claimed5);
    PlayerPrefs::SetInt("Achievement6Claimed", c.claimed6);
    Open(1);
    // Set after loading because the scene has just two level slots, while the cases use numbers up
    // to 19. The number matters here for unlocks and achievements, not for which level is built.
    gm->currentLevel = c.level;
    gm->StartGame(1);
    Run(1.0f);
    // Empties the event list, so the check below sees what MissionComplete alone sent.
    fw::Analytics::TakeSent();
    // Stands for the player's place, set directly instead of riding through the finish: 1 yields
    // three yellow stars, 2 two and 3 one.
    gm->finishCounter = c.place;
    gm->MissionComplete();
    const int balance = c.balanceBefore + c.reward;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), balance) << "paid at once";
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsUnlocked"), c.unlockedAfter) << "unlocked at once";
    EXPECT_EQ(PlayerPrefs::GetInt("GameEarnings"), c.earningsAfter) << "counted at once: leaving early keeps it";
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement5Available"), c.available5);
    EXPECT_EQ(fw::Analytics::TakeSent(), std::vector<std::string>{"gameOver"});
    EXPECT_TRUE(gm->levelInfo->fireWorks->activeSelf());
    EXPECT_FALSE(gm->bikeCamera->enabled());
    EXPECT_EQ(gm->nextButton->activeSelf(), c.next);
    EXPECT_EQ(gm->firstPosAnim->activeSelf(), c.next);
    EXPECT_EQ(gm->unlockNextLevelText->activeSelf(), !c.next);

    Run(1.1f);
    EXPECT_FALSE(gm->gameplayPanel->activeSelf());
    EXPECT_FALSE(gm->bicycleObj->activeSelf());
    EXPECT_EQ(gm->bikeCamera->GetComponent<fw::Camera>()->fieldOfView, 75.0f);
    const fw::Vec3 endPos = gm->levelInfo->cameraEndPos->position();
    EXPECT_LT(glm::distance(gm->bikeCamera->transform().position(), endPos), 1e-3f);
    auto dancers = fw::FindObjectsOfType<fw::Animator>();
    ASSERT_EQ(dancers.size(), 1u);
    const int dance = dancers[0]->GetInteger("state");
    // Any of the three dances is accepted, as the test does not control which one is picked.
    EXPECT_TRUE(dance >= 0 && dance <= 2);
    // Running total since the finish: 1.1 + 4.0 = 5.1 s, still before the panel; one more second
    // makes 6.1 s, just after it.
    Run(4.0f);
    EXPECT_FALSE(gm->missionCompletePanel->activeSelf()) << "not before 6 s";
    Run(1.0f);
    EXPECT_TRUE(gm->missionCompletePanel->activeSelf());
    Run(1.6f);  // the third star comes at 7.6 s, the counters right after it
    int yellow = 0;
    for (auto& star : gm->stars) {
        EXPECT_TRUE(star->gameObject().activeSelf());
        yellow += star->sprite == gm->starYellow;
    }
    EXPECT_EQ(yellow, c.yellowStars);

    // Watching starts at about 7.7 s, before the first count is shown, so the lists hold the full
    // climb and not just its end.
    const auto seen = Watch({gm->levelCompleteRewardText.Get(), gm->coinsTextGameComplete.Get()}, 4.5f);
    ASSERT_FALSE(seen[0].empty() || seen[1].empty());
    EXPECT_EQ(seen[0].back(), c.reward);
    EXPECT_EQ(seen[1].back(), balance);
    // Exact sequences are checked for three amounts. 30 climbs by 1; 1234 climbs by 1234 / 50 = 24
    // in whole numbers, reaching 1200 after 50 steps and then jumping to 1234; 1000 climbs by 20
    // and lands exactly. Other balances are checked by their final value.
    if (c.reward == 30) { EXPECT_EQ(seen[0], Steps(1, 30, 30)); }
    if (c.reward == 1234) { EXPECT_EQ(seen[0], Steps(24, 50, 1234)); }
    if (balance == 1000) { EXPECT_EQ(seen[1], Steps(20, 50, 1000)); }
    EXPECT_EQ(gm->levelReward, c.reward);
    EXPECT_EQ(gm->levelEarning, c.reward);
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement4Available"), c.available4);
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement5Available"), c.available5);
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement6Available"), c.available6);
    // Read a second time after the counters have run, to show that the delayed steps did not add
    // the reward again.
    EXPECT_EQ(PlayerPrefs::GetInt("GameEarnings"), c.earningsAfter);
}

// A win unlocks one more level when the level played equals the unlocked count, as 3 becomes 4. A
// replay of level 0 leaves 5 alone, and level 19 stays at 19. Earnings of 49000 + 1234 = 50234
// make achievement 5 available; once it is claimed, the total stays at 49000.
INSTANTIATE_TEST_SUITE_P(
    Places, RideComplete,
    ::testing::Values(
        //            what                 pl lvl unl rew   bal   earn  c4     c5     c6     *  unl   next   a4 a5 a6 earnAfter
        CompleteCase{"first, unlocks 4",   1, 3,  3,  30,   970,  0,    false, false, false, 3, 4,  true,  1, 0, 0, 30},
        CompleteCase{"first, 4 claimed",   1, 3,  3,  30,   970,  0,    true,  false, false, 3, 4,  true,  0, 0, 0, 30},
        CompleteCase{"first, unlocks 14",  1, 13, 13, 30,   0,    0,    false, false, false, 3, 14, true,  0, 0, 1, 30},
        CompleteCase{"first, replay",      1, 0,  5,  30,   0,    0,    false, false, false, 3, 5,  true,  0, 0, 0, 30},
        CompleteCase{"first, last level",  1, 19, 19, 30,   0,    0,    false, false, false, 3, 19, true,  0, 0, 0, 30},
        CompleteCase{"second",             2, 3,  3,  1234, 0,    49000, false, false, false, 2, 3, false, 0, 1, 0, 50234},
        CompleteCase{"third, 5 claimed",   3, 3,  3,  1234, 0,    49000, false, true,  false, 1, 3, false, 0, 0, 0, 49000}),
    [](const ::testing::TestParamInfo<CompleteCase>& info) {
        // Test names may hold just letters, digits and underscores, so other characters are
        // replaced: "first, unlocks 4" becomes "first__unlocks_4". The texts must stay distinct
        // after that, since duplicate names are rejected.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(RideOutcome, FailShowsThePanelASecondLaterAndASecondOutcomeIsIgnored) {
    PlayerPrefs::SetInt("Coins", 250);
    Open(1);
    gm->StartGame(1);
    // 3.5 s puts the timer at 0:03. The later 1.1 s would carry it to 0:04 if it were still
    // running, which is what the timer check relies on.
    Run(3.5f);
    gm->MissionFail(1);
    EXPECT_TRUE(gm->isGameOver);
    EXPECT_FALSE(gm->gameplayPanel->activeSelf());
    EXPECT_FALSE(gm->bikeCamera->enabled());
    EXPECT_EQ(gm->coinsTextGameover->text, "250");
    EXPECT_EQ(gm->reasonText->text, "No lives left") << "a level keeps its scene text";
    EXPECT_TRUE(gm->skipLevelObj->activeSelf());
    // Would be a winning finish worth a reward, had the ride not already ended; the checks below
    // show that the first outcome stands.
    gm->finishCounter = 1;
    gm->MissionComplete();
    Run(1.1f);
    EXPECT_TRUE(gm->missionFailPanel->activeSelf());
    EXPECT_FALSE(gm->bicycleObj->activeSelf());
    EXPECT_EQ(gm->timerText->text, "0:03") << "the timer stopped";
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250) << "no reward after a fail";
    EXPECT_FALSE(gm->missionCompletePanel->activeSelf());
    // SetUp emptied the list, so this covers the whole ride: neither the start, the fail nor the
    // ignored finish sent an event.
    EXPECT_TRUE(fw::Analytics::TakeSent().empty());
}

TEST_F(RideOutcome, SkipLevelRewardCompletesTheFailedLevelOnce) {
    Options().levelReward = 30;
    PlayerPrefs::SetInt("LevelsUnlocked", 0);
    Open(1);
    gm->StartGame(1);
    gm->MissionFail(1);
    Run(1.1f);
    // Selects the skip-level reward, then reports the video as watched without showing one.
    // finishCounter is left alone, so the level is paid and gets three stars, yet no unlock or
    // next button follows.
    gm->currentReward = 1;
    gm->RewardUser();
    EXPECT_FALSE(gm->missionFailPanel->activeSelf());
    EXPECT_TRUE(gm->isGameOver);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsUnlocked"), 0) << "no racer finished: nothing unlocked";
    EXPECT_FALSE(gm->nextButton->activeSelf());
    gm->RewardUser();  // the same video reported twice
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 30) << "paid once";
    // 6 s until the panel plus three star intervals of 0.8 s, 8.4 s in all, so the last star is
    // out before the sprites are compared.
    Run(6.0f + 3 * 0.8f);
    EXPECT_TRUE(gm->missionCompletePanel->activeSelf());
    for (auto& star : gm->stars) EXPECT_EQ(star->sprite, gm->starYellow);
}

TEST_F(RideOutcome, TheLKeyInFreeRideEndsTheRideWithoutALevel) {
    Open(0);
    gm->StartGame(0);
    PressKey("L");
    EXPECT_TRUE(gm->isGameOver);
    // The extra 4 s leave time for the counters. With no level there is no reward to read, and the
    // text must still end at "0".
    Run(6.0f + 3 * 0.8f + 4.0f);
    EXPECT_TRUE(gm->missionCompletePanel->activeSelf());
    EXPECT_EQ(gm->levelCompleteRewardText->text, "0");
}

}  // namespace
}  // namespace ride_test
