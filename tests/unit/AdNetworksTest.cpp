// The ad networks: the scripted double and the house network's video panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace fw::ads {
namespace {

// Network 3's receiver: keeps the event texts it is sent.
class EventListener : public Behaviour {
    FW_COMPONENT(EventListener, Behaviour)
    std::vector<std::string> texts;
    void OnEvent(const std::string& text) { texts.push_back(text); }
};

FW_REFLECT(EventListener) { d.Op("OnEvent", &EventListener::OnEvent); }

class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        AdNetworks::InstallDefault();
        HouseAdNetwork::Configure({"rewardedVideo", "A word from us", "Skip", 1.0f});
        AdNetworks::onNetwork1RewardEarned = [this] { ++network1Rewards; };
        listener = GameObject::Create("Network3Listener")->AddComponent<EventListener>();
        AdNetworks::SetNetwork3Receiver("Network3Listener", "OnEvent");
    }
    void TearDown() override {
        AdNetworks::onNetwork1RewardEarned = nullptr;
        AdNetworks::SetNetwork3Receiver("", "");
        AdNetworks::InstallDefault();
        Time::SetTimeScale(1.0f);
        Engine::Get().Reset();
    }

    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) Engine::Get().Step(1.0f / 60.0f);
    }
    void ShowHouseVideo() {
        AdNetworks::Network2().Show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    }

    int network1Rewards = 0;
    EventListener* listener = nullptr;
    std::vector<ShowResult> results;
};

TEST_F(AdNetworksTest, TheDoubleShowsOnlyWhatIsReadyAndEndsAsScripted) {
    TestAdNetworks::Install();
    EXPECT_FALSE(AdNetworks::Network1().IsLoaded(AdKind::Rewarded));
    AdNetworks::Network1().Show(AdKind::Rewarded);
    EXPECT_TRUE(TestAdNetworks::TakeShown().empty()) << "nothing loaded, nothing shown";

    TestAdNetworks::SetReady(1, AdKind::Rewarded, true);
    TestAdNetworks::SetNextResult(1, ShowResult::Skipped);
    AdNetworks::Network1().Show(AdKind::Rewarded);
    AdNetworks::Network1().Show(AdKind::Rewarded);  // the scripted result is for one show only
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
    EXPECT_EQ(listener->texts, (std::vector<std::string>{"VIDEOBEGAN", "VIDEOSTOPPED", "VIDEOBEGAN",
                                                         "REWARDAPPROVEDINFO|1", "VIDEOSTOPPED"}));

    std::vector<ShownAd> shown = TestAdNetworks::TakeShown();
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
    TestAdNetworks::Install();
    EXPECT_TRUE(AdNetworks::Network2().IsReady("rewardedVideo"));
    AdNetworks::InstallDefault();
    EXPECT_FALSE(TestAdNetworks::Installed());
}

TEST_F(AdNetworksTest, TheHouseVideoFinishesAfterFiveUnscaledSecondsEvenWhilePaused) {
    EXPECT_FALSE(AdNetworks::Network1().IsLoaded(AdKind::Rewarded));
    EXPECT_FALSE(AdNetworks::Network3().IsReady(AdKind::RewardedInterstitial));
    ASSERT_TRUE(AdNetworks::Network2().IsReady("rewardedVideo"));
    EXPECT_FALSE(AdNetworks::Network2().IsReady("interstitial")) << "only the rewarded placement is filled";

    Time::SetTimeScale(0.0f);
    ShowHouseVideo();
    ASSERT_NE(Engine::Get().FindPath("HouseVideoAd"), nullptr);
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
    Seconds(5.0);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

TEST_F(AdNetworksTest, AHouseNetworkWithNoFillIsNeverReady) {
    HouseAdNetwork::Configure({"rewardedVideo", "A word from us", "Skip", 0.0f});
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(AdNetworks::Network2().IsReady("rewardedVideo"));
    ShowHouseVideo();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed})) << "an unfilled show fails at once";
}

}  // namespace
}  // namespace fw::ads
