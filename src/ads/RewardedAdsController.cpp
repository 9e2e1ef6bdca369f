/*
 * Picks a network for each rewarded video and keeps one controller alive across scene loads.
 * ShowRewardedAd tries the networks in a fixed order. Networks 1 and 2 both end in
 * Data_Vexa::RewardedAdWatched and a notice, the first through the callback set in Awake, the
 * second through HandleShowResult. GrantReward runs on the way back, called by the reward route,
 * and passes the reward to the listener.
 */
#include "ads/RewardedAdsController.h"

#include "ads/AdTexts.h"
#include "ads/Data_Vexa.h"
#include "ads/DirectVideo.h"
#include "ads/HouseAdsSetup.h"
#include "ads/PrimaryAds_Vexa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Notices.h"

fw::Ref<RewardedAdsController> RewardedAdsController::Instance;

FW_REFLECT(RewardedAdsController) {
    d.Static("Instance", &RewardedAdsController::Instance);
    d.Field("rewardsGranted", &RewardedAdsController::rewardsGranted);
    d.Op("ShowRewardedAd", &RewardedAdsController::ShowRewardedAd);
    d.Op("ShowRewarded", &RewardedAdsController::ShowRewarded);
    d.Op("GrantReward", &RewardedAdsController::GrantReward);
}

void RewardedAdsController::Awake() {
    if (Instance) {
        fw::Destroy(&gameObject());
        return;
    }
    Instance = this;
    fw::DontDestroyOnLoad(&gameObject());
    SetUpHouseAds();
    fw::ads::AdNetworks::onNetwork1RewardEarned = [] {
        Data_Vexa::RewardedAdWatched();
        fw::ui::Notices::Show(ads_text::kRewardAdded);
    };
}

void RewardedAdsController::OnDestroy() {
    // A copy that Awake turned away is destroyed too; without this test it would clear Instance
    // and the callback that still belong to the surviving controller.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    fw::ads::AdNetworks::onNetwork1RewardEarned = nullptr;
}

void RewardedAdsController::ShowRewardedAd() {
    using namespace fw::ads;
    if (PrimaryAds_Vexa::IsRewardedVideoReady()) {
        ShowRewarded();  // its reward comes through network 1's reward-earned callback
    } else if (AdNetworks::Network2().IsReady(ads_text::kRewardedPlacement)) {
        // The controller may be gone when the result arrives (a video can outlive a scene).
        fw::Ref<RewardedAdsController> self = this;
        AdNetworks::Network2().Show(ads_text::kRewardedPlacement, [self](ShowResult result) {
            if (self) self->HandleShowResult(result);
        });
    } else if (AdNetworks::Network3().IsReady(AdKind::RewardedInterstitial)) {
        AdNetworks::Network3().Show(AdKind::RewardedInterstitial);  // its reward comes as an event
    } else {
        fw::ui::Notices::Show(ads_text::kVideoNotAvailable);
    }
}

void RewardedAdsController::ShowRewarded() { PrimaryAds_Vexa::ShowRewardedVideo(); }

void RewardedAdsController::HandleShowResult(fw::ads::ShowResult result) {
    if (direct_video::WatchedToEnd(result)) {
        Data_Vexa::RewardedAdWatched();
        fw::ui::Notices::Show(ads_text::kRewardAdded);
    } else {
        // Only Failed gets the failure text; any other result short of a full watch gets
        // kTryAgain.
        fw::ui::Notices::Show(result == fw::ads::ShowResult::Failed ? ads_text::kAdFailed : ads_text::kTryAgain);
    }
}

void RewardedAdsController::GrantReward() {
    ++rewardsGranted;
    // The listener is optional, and calling an empty std::function would throw. The count has
    // already gone up, so a listener reading it sees this reward included.
    if (onRewardEarned) onRewardEarned();
}
