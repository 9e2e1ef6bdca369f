// The ad networks: the scripted double and the house networks (loads and fill, the interstitial
// and video panels, network 3's events, the banner, the focus on the panels' controls).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseBannerStrip.h"
#include "platform/ads/HouseInterstitialPanel.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiBuild.h"

namespace fw::ads {
namespace {

// Network 3's receiver: keeps the event texts it is sent.
class EventListener : public Behaviour {
    FW_COMPONENT(EventListener, Behaviour)
    std::vector<std::string> texts;
    void OnEvent(const std::string& text) { texts.push_back(text); }
};

// Registers the method under its name, because SetNetwork3Receiver is given the object and the
// method as strings, not as a pointer.
FW_REFLECT(EventListener) { d.Op("OnEvent", &EventListener::OnEvent); }

// Fixture that starts each test on a reset engine with the default networks installed and gathers
// what they report in the members at its end. Network 1 reports through two global callbacks,
// network 2 through the callback handed to each show, and network 3 through texts sent to the
// listener object. A test asks for loads and shows, steps the engine, then compares these records
// with what it expects.
class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        AdNetworks::InstallDefault();
        ui::Install();
        ServiceSettings::Clear();
        HouseAdNetwork::Configure(Settings(1.0f));
        AdNetworks::onNetwork1RewardEarned = [this] { ++network1Rewards; };
        AdNetworks::onNetwork1Closed = [this](AdKind kind) { network1Closed.push_back(kind); };
        listener = GameObject::Create("Network3Listener")->AddComponent<EventListener>();
        AdNetworks::SetNetwork3Receiver("Network3Listener", "OnEvent");
    }
    void TearDown() override {
        // The two callbacks capture this fixture, which dies after the test, so they are cleared
        // here; a report arriving later would otherwise write into a destroyed object.
        AdNetworks::onNetwork1RewardEarned = nullptr;
        AdNetworks::onNetwork1Closed = nullptr;
        AdNetworks::SetNetwork3Receiver("", "");
        ServiceSettings::Clear();
        AdNetworks::InstallDefault();
        // Some tests pause with a scale of 0, and a failed ASSERT leaves a test before its own
        // reset, so the scale is put back here for the next one.
        Time::SetTimeScale(1.0f);
        Engine::Get().Reset();
    }

    void Seconds(double s) {
        // Steps whole frames at 60 a second: 0.1 s is 6 frames and 4.8 s is 288. Adding 0.5 before
        // the cast rounds to the nearest frame, so a product just under a whole number does not
        // lose one.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) Engine::Get().Step(1.0f / 60.0f);
    }
    // One card and one rewarded placement, so a test knows beforehand which name a panel shows and
    // which placement can be ready. `fill` is the share of loads that find an ad, from 0 for none
    // to 1 for all.
    static HouseAdSettings Settings(float fill) {
        HouseAdSettings s;
        s.rewardedPlacement = "rewardedVideo";
        s.title = "A word from us";
        s.skipLabel = "Skip";
        s.fill = fill;
        s.creatives = {{"Red Rocket", "In the shop for 900 coins", Color{0.8f, 0.1f, 0.1f, 1.0f}}};
        return s;
    }
    static std::string TextAt(const char* path) {
        GameObject* go = Engine::Get().FindPath(path);
        // A missing object, or one without a Text, gives an empty result, so a comparison with a
        // real caption fails as an expectation and not as a null dereference.
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
    static bool Exists(const char* path) { return Engine::Get().FindPath(path) != nullptr; }
    // A full press of the control at `path`, as a finger gives it; false when it cannot be pressed.
    static bool Press(const char* path) {
        GameObject* go = Engine::Get().FindPath(path);
        // An inactive object, one without a Button and one whose BeginPress refuses all end in
        // false, so the same call can show that a control is not usable yet and, later, that it
        // is.
        Button* b = go && go->activeInHierarchy() ? go->GetComponent<Button>() : nullptr;
        if (!b || !b->BeginPress(0)) return false;
        b->EndPress(0, true);
        return true;
    }
    // Uses the placement name that Settings fills. The result joins `results` when the video ends
    // or is skipped, or before Show returns if there is no ad to show.
    void ShowHouseVideo() {
        AdNetworks::Network2().Show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    }

    int network1Rewards = 0;
    std::vector<AdKind> network1Closed;
    EventListener* listener = nullptr;
    std::vector<ShowResult> results;
};

// Takes the scripted double through the three networks in turn: each is made ready once, given one
// result other than Finished, and shown twice. The readiness lasts for both shows while the
// scripted result is spent on the first, so the second ends as finished.
TEST_F(AdNetworksTest, TheDoubleShowsOnlyWhatIsReadyAndEndsAsScripted) {
    TestAdNetworks::Install();
    EXPECT_FALSE(AdNetworks::Network1().IsLoaded(AdKind::Rewarded));
    AdNetworks::Network1().Show(AdKind::Rewarded);
    EXPECT_TRUE(TestAdNetworks::TakeShown().empty()) << "nothing loaded, nothing shown";

    TestAdNetworks::SetReady(1, AdKind::Rewarded, true);
    TestAdNetworks::SetNextResult(1, ShowResult::Skipped);
    AdNetworks::Network1().Show(AdKind::Rewarded);
    AdNetworks::Network1().Show(AdKind::Rewarded);  // the scripted result is for one show only
    // The skipped show earns nothing and the unscripted second one finishes, which makes one
    // reward from two shows.
    EXPECT_EQ(network1Rewards, 1);

    TestAdNetworks::SetReady(2, AdKind::Rewarded, true);
    TestAdNetworks::SetNextResult(2, ShowResult::Failed);
    AdNetworks::Network2().Show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    AdNetworks::Network2().Show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));

    TestAdNetworks::SetReady(3, AdKind::RewardedInterstitial, true);
    TestAdNetworks::SetNextResult(3, ShowResult::Skipped);
    AdNetworks::Network3().Show(AdKind::RewardedInterstitial);
    AdNetworks::Network3().Show(AdKind::RewardedInterstitial);
    // The skipped show sends just the begin and stop texts; the finished one has the reward's
    // approval between them.
    EXPECT_EQ(listener->texts, (std::vector<std::string>{"VIDEOBEGAN", "VIDEOSTOPPED", "VIDEOBEGAN",
                                                         "REWARDAPPROVEDINFO|1", "VIDEOSTOPPED"}));

    std::vector<ShownAd> shown = TestAdNetworks::TakeShown();
    // Two shows on each of three networks, in order: entries 0 and 1 are network 1's, 2 and 3
    // network 2's, 4 and 5 network 3's. The show scripted to fail is recorded too, while the one
    // asked for before anything was ready is not.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].network, 1);
    EXPECT_EQ(shown[2].network, 2);
    EXPECT_EQ(shown[2].placement, "rewardedVideo");
    EXPECT_EQ(shown[4].kind, AdKind::RewardedInterstitial);
    EXPECT_TRUE(TestAdNetworks::TakeShown().empty()) << "each show is reported once";
    EXPECT_FALSE(TestAdNetworks::SetReady(4, AdKind::Banner, true));
}

TEST_F(AdNetworksTest, InstallingTheDoubleAgainKeepsWhatTheScriptSet) {
    TestAdNetworks::Install();
    TestAdNetworks::SetReady(2, AdKind::Rewarded, true);
    // A second install must not wipe the script's state; going back to the default networks is
    // what takes the double away.
    TestAdNetworks::Install();
    EXPECT_TRUE(AdNetworks::Network2().IsReady("rewardedVideo"));
    AdNetworks::InstallDefault();
    EXPECT_FALSE(TestAdNetworks::Installed());
}

TEST_F(AdNetworksTest, TheHouseVideoFinishesAfterFiveUnscaledSecondsEvenWhilePaused) {
    EXPECT_FALSE(AdNetworks::Network1().IsLoaded(AdKind::Rewarded)) << "network 1 has loaded nothing it was not asked for";
    EXPECT_FALSE(AdNetworks::Network3().IsReady(AdKind::RewardedInterstitial));
    ASSERT_TRUE(AdNetworks::Network2().IsReady("rewardedVideo")) << "network 2 comes with its ads loaded";
    EXPECT_FALSE(AdNetworks::Network2().IsReady("interstitial")) << "only the rewarded placement is filled";

    Time::SetTimeScale(0.0f);
    ShowHouseVideo();
    ASSERT_NE(Engine::Get().FindPath("HouseVideoAd"), nullptr);
    // Scaled time stands still here, so the video can end on unscaled time alone. At 4.8 s it is
    // short of its 5 s, and at 4.8 + 0.4 = 5.2 s it is past them, which leaves 0.2 s either side
    // for frame rounding.
    Seconds(4.8);
    EXPECT_TRUE(results.empty());
    Seconds(0.4);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
    Seconds(1.0);
    EXPECT_EQ(results.size(), 1u) << "reported once";
    EXPECT_EQ(Engine::Get().FindPath("HouseVideoAd"), nullptr) << "the panel goes when the video ends";
}

TEST_F(AdNetworksTest, PressingSkipReportsSkippedAndNothingLater) {
    ShowHouseVideo();
    Seconds(2.0);
    GameObject* skip = Engine::Get().FindPath("HouseVideoAd/Skip");
    ASSERT_NE(skip, nullptr);
    Button* button = skip->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->BeginPress(0));
    button->EndPress(0, true);
    // 2 s before the skip and 5 s after it make 7 s, past the video's own length, so a countdown
    // still running after the skip would show up as a second result.
    Seconds(5.0);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

TEST_F(AdNetworksTest, AHouseNetworkWithNoFillIsNeverReady) {
    HouseAdNetwork::Configure(Settings(0.0f));
    AdNetworks::InstallDefault();  // its first ads are loaded against the fill rate in force
    // Twenty checks half a second apart cover 10 s, long enough for a load tried again later to be
    // noticed if it filled.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(AdNetworks::Network2().IsReady("rewardedVideo"));
        Seconds(0.5);
    }
    ShowHouseVideo();
    // No frame is stepped between the show and this check, so the failure has to reach the
    // callback inside Show itself.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed})) << "an unfilled show fails at once";
}

TEST_F(AdNetworksTest, LoadsSettleAMomentLaterFilledAsEachNetworksSettingSays) {
    struct Case {
        const char* fill;  // the "house.fill.network1" setting; null: not set
        int lowest, highest;  // loads of 100 that may fill
    };
    // Values out of range act as the nearest limit, "7" as 1 and "-1" as 0, and a word that is no
    // number fills like an unset value. For "0.5", 100 independent loads average 50 filled with a
    // standard deviation of 5, so 35 to 65 allows three deviations each way.
    const Case cases[] = {{nullptr, 100, 100}, {"1", 100, 100}, {"0", 0, 0}, {"0.5", 35, 65},
                          {"7", 100, 100}, {"-1", 0, 0}, {"half", 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill ? c.fill : "unset");
        ServiceSettings::Set(HouseFillKey(1), c.fill ? c.fill : "");
        AdNetworks::InstallDefault();
        // Fetched again after each install, so the loads go to the network now in place and not to
        // one kept from the round before.
        AdNetwork1& one = AdNetworks::Network1();
        int filled = 0;
        for (int i = 0; i < 100; ++i) {
            one.Load(AdKind::Interstitial);
            EXPECT_FALSE(one.IsLoaded(AdKind::Interstitial)) << "a load takes a moment";
            // Waits the load time and 0.05 s more, about three frames, so the result is settled
            // when it is read.
            Seconds(HouseAdSlot::kLoadSeconds + 0.05);
            if (one.IsLoaded(AdKind::Interstitial)) {
                ++filled;
                // Showing uses the ad up, so the next load starts from an empty slot. The panel is
                // destroyed directly, since waiting 3 s for its close control would add up to 300
                // s of stepped time over 100 filled loads.
                one.Show(AdKind::Interstitial);
                Destroy(Engine::Get().FindPath("HouseInterstitialAd"));
            }
        }
        EXPECT_GE(filled, c.lowest);
        EXPECT_LE(filled, c.highest);
    }
    // Network 1 is set to no fill while network 2 has no setting of its own and keeps the full
    // fill given to Configure.
    ServiceSettings::Set(HouseFillKey(1), "0");
    AdNetworks::InstallDefault();
    EXPECT_TRUE(AdNetworks::Network2().IsReady("rewardedVideo")) << "each network reads its own setting";
}

// Each network's interstitial: the close control is not there for 3 s (counted while paused),
// then it closes the panel and the network says so once, as that network does.
TEST_F(AdNetworksTest, EachHouseInterstitialClosesOnlyAfterThreeSecondsAndSaysSoOnce) {
    std::vector<ShowResult> network2;
    const std::vector<std::string> network3Texts = {"DISPLAYEDINTER", "HIDDENINTER"};
    for (int network : {1, 2, 3}) {
        SCOPED_TRACE(network);
        // Networks 1 and 3 have to be asked for an ad, while network 2 comes with one loaded and
        // so has no branch here. The half second after lets the load settle before the show.
        if (network == 1) AdNetworks::Network1().Load(AdKind::Interstitial);
        if (network == 3) AdNetworks::Network3().Preload(AdKind::Interstitial);
        Seconds(0.5);
        Time::SetTimeScale(0.0f);
        if (network == 1) AdNetworks::Network1().Show(AdKind::Interstitial);
        if (network == 2) AdNetworks::Network2().Show("", [&](ShowResult r) { network2.push_back(r); });
        if (network == 3) AdNetworks::Network3().Show(AdKind::Interstitial);
        ASSERT_TRUE(Exists("HouseInterstitialAd"));
        EXPECT_EQ(TextAt("HouseInterstitialAd/Card/Band/Name"), "Red Rocket") << "it shows the game's card";
        // The first press must fail at 2.8 s and the second work at 2.8 + 0.3 = 3.1 s, which pins
        // the control's appearance to that short window.
        Seconds(2.8);
        EXPECT_FALSE(Press("HouseInterstitialAd/Close")) << "no close control before 3 s";
        Seconds(0.3);
        EXPECT_TRUE(Press("HouseInterstitialAd/Close"));
        Seconds(0.1);
        EXPECT_FALSE(Exists("HouseInterstitialAd"));
        Time::SetTimeScale(1.0f);
    }
    // Compared after all three rounds, so a report sent twice, or sent in another network's round,
    // would stand out as an extra entry.
    EXPECT_EQ(network1Closed, (std::vector<AdKind>{AdKind::Interstitial}));
    EXPECT_EQ(network2, (std::vector<ShowResult>{ShowResult::Finished}));
    EXPECT_EQ(listener->texts, network3Texts);
    EXPECT_FALSE(AdNetworks::Network1().IsLoaded(AdKind::Interstitial)) << "a shown ad is used up";
    EXPECT_FALSE(AdNetworks::Network3().HasPreloaded(AdKind::Interstitial));
}

TEST_F(AdNetworksTest, RewardedVideosOfNetworks1And3RewardOnlyAWatchedOne) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        AdNetworks::Network1().Load(AdKind::Rewarded);
        AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
        Seconds(0.5);
        for (int network : {1, 3}) {
            if (network == 1) AdNetworks::Network1().Show(AdKind::Rewarded);
            else AdNetworks::Network3().Show(AdKind::RewardedInterstitial);
            ASSERT_TRUE(Exists("HouseVideoAd"));
            if (!watched) {
                EXPECT_TRUE(Press("HouseVideoAd/Skip"));
            }
            // The full video length passes even in the skipped round, so a reward or a second
            // close arriving late would still be caught.
            Seconds(HouseAdNetwork::kVideoSeconds + 0.2);
            EXPECT_FALSE(Exists("HouseVideoAd"));
        }
    }
    // Both rounds close network 1's video but just the watched one rewards. Network 3 sends the
    // approval before the stop, and the skipped round's begin and stop have none between them.
    EXPECT_EQ(network1Rewards, 1);
    EXPECT_EQ(network1Closed, (std::vector<AdKind>{AdKind::Rewarded, AdKind::Rewarded}));
    EXPECT_EQ(listener->texts, (std::vector<std::string>{"VIDEOBEGAN", "REWARDAPPROVEDINFO|1", "VIDEOSTOPPED",
                                                         "VIDEOBEGAN", "VIDEOSTOPPED"}));
}

TEST_F(AdNetworksTest, Network3TellsOfEachUnfilledLoadOnce) {
    // The networks were installed before this setting was made, yet the loads below must obey it
    // without a new install.
    ServiceSettings::Set(HouseFillKey(3), "0");
    AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
    AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);  // one load under way
    Seconds(1.0);
    EXPECT_EQ(listener->texts, (std::vector<std::string>{"LOADFAILED"}));
    AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
    Seconds(1.0);
    EXPECT_EQ(listener->texts.size(), 2u) << "a failed load can be asked again";
    AdNetworks::Network3().Show(AdKind::RewardedInterstitial);
    EXPECT_FALSE(Exists("HouseVideoAd"));
}

TEST_F(AdNetworksTest, TheBannerAppearsOnceLoadedAndGoesWhenDestroyedOrReplaced) {
    AdNetwork1& one = AdNetworks::Network1();
    one.LoadBanner({"", BannerSize::Banner, BannerPosition::Bottom, 0});
    EXPECT_FALSE(one.BannerShown());
    Seconds(0.5);
    EXPECT_TRUE(one.BannerShown());
    EXPECT_EQ(AdNetworks::BannerNetwork(), 1);
    one.LoadBanner({"", BannerSize::Leaderboard, BannerPosition::Top, 0});
    EXPECT_FALSE(one.BannerShown()) << "the old banner goes at once";
    Seconds(0.5);
    // Strips are counted by name over the engine's objects, because Exists would be content with
    // one and not notice the replaced banner still standing beside it.
    int strips = 0;
    Engine::Get().ForEachObject([&](GameObject& go) {
        strips += go.name() == "HouseBannerAd";
        return true;
    });
    EXPECT_EQ(strips, 1);
    one.DestroyBanner();
    Seconds(0.5);
    EXPECT_FALSE(one.BannerShown());
    EXPECT_FALSE(Exists("HouseBannerAd"));
    // Load and destroy come with no frame between them, so the removal must also call off the load
    // still under way.
    one.LoadBanner({"", BannerSize::Banner, BannerPosition::Bottom, 0});
    one.DestroyBanner();
    Seconds(0.5);
    EXPECT_FALSE(one.BannerShown()) << "a banner removed while loading never shows";
}

// The keys reach the panels' controls: the video's skip at once, the interstitial's close once
// it appears.
TEST_F(AdNetworksTest, TheFocusTakesTheSkipAndCloseControls) {
    // One frame with the key down and one with it up make a whole press, so the next tap is seen
    // as a new one.
    auto tap = [](const char* key) {
        Input::QueueKey(key, true);
        Engine::Get().Step(1.0f / 60);
        Input::QueueKey(key, false);
        Engine::Get().Step(1.0f / 60);
    };
    ShowHouseVideo();
    tap("Down");  // shows the ring
    tap("Return");
    Seconds(0.1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));

    AdNetworks::Network1().Load(AdKind::Interstitial);
    Seconds(0.5);
    AdNetworks::Network1().Show(AdKind::Interstitial);
    // Passes the 3 s hold, so the close control is there to take the focus. The null check is an
    // ASSERT because the following line dereferences the focused control.
    Seconds(3.1);
    ASSERT_NE(ui::FocusedControl(), nullptr);
    EXPECT_EQ(ui::FocusedControl()->gameObject().name(), "Close");
    tap("Return");
    Seconds(0.1);
    EXPECT_EQ(network1Closed, (std::vector<AdKind>{AdKind::Interstitial}));
}

}  // namespace
}  // namespace fw::ads
