#pragma once
// The one entry for rewarded videos: asks the networks in order for a video, reads network 2's
// result, and counts every earned reward on its way to the reward route. The first one made
// (in the menu) survives scene loads; later copies remove themselves.
#include <functional>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RewardedAdsController : public fw::Behaviour {
    FW_COMPONENT(RewardedAdsController, fw::Behaviour)

    static fw::Ref<RewardedAdsController> Instance;

    int rewardsGranted = 0;  ///< rewards handed on in this run (count)
    /// Told of each earned reward; what the reward pays is the reward route's business (Data_Vexa).
    std::function<void()> onRewardEarned;

    void Awake() override;
    void OnDestroy() override;

    void ShowRewardedAd();
    /// Network 1 only.
    void ShowRewarded();
    void HandleShowResult(fw::ads::ShowResult result);
    /// Counts the reward and tells the listener; the reward route calls it first.
    void GrantReward();
};
