// The rewarded-video controller: each network's reward reaches the requester's listener once.
#include <gtest/gtest.h>

#include "ads/NetworkEvents_Vexa.h"
#include "ads/RewardedAdsController.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Notices.h"

namespace {

using fw::ads::AdKind;
using fw::ads::ShowResult;
using fw::ads::TestAdNetworks;

class RewardedAdsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        fw::ads::AdNetworks::InstallDefault();
        fw::GameObject* go = fw::GameObject::Create("RewardedAdsController");
        controller = go->AddComponent<RewardedAdsController>();
        go->AddComponent<NetworkEvents_Vexa>();
        controller->onRewardEarned = [this] { ++rewards; };
        fw::ui::Notices::TakeShown();
    }
    void TearDown() override {
        fw::Engine::Get().Reset();
        fw::ads::AdNetworks::InstallDefault();
        fw::ui::Notices::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(1.0f / 60.0f);
    }

    RewardedAdsController* controller = nullptr;
    int rewards = 0;
};

TEST_F(RewardedAdsControllerTest, EachNetworksRewardReachesTheListenerOnce) {
    TestAdNetworks::Install();
    for (int network : {1, 2, 3}) {
        TestAdNetworks::SetReady(1, AdKind::Rewarded, network == 1);
        TestAdNetworks::SetReady(2, AdKind::Rewarded, network == 2);
        TestAdNetworks::SetReady(3, AdKind::RewardedInterstitial, network == 3);
        rewards = 0;
        controller->ShowRewardedAd();
        EXPECT_EQ(rewards, 1) << "network " << network;
    }
    EXPECT_EQ(controller->rewardsGranted, 3);
}

TEST_F(RewardedAdsControllerTest, AHouseVideoEndingAfterTheControllerWentIsDropped) {
    controller->ShowRewardedAd();  // the house video: no network is set up
    Frames(60);
    fw::Destroy(&controller->gameObject());
    Frames(5 * 60);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(RewardedAdsController::Instance);
    EXPECT_TRUE(fw::ui::Notices::TakeShown().empty()) << "nothing is said for a controller that is gone";
}

}  // namespace
