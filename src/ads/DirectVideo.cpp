/*
 * Picks the first ready network for a direct video, 2 before 3, and turns network 2's result into
 * a yes or no for the reward. The callback is handed to network 2 alone, so a caller cannot count
 * on hearing back.
 */
#include "ads/DirectVideo.h"

#include "ads/AdTexts.h"
#include "platform/core/Log.h"

namespace direct_video {

void Show(std::function<void(fw::ads::ShowResult)> onResult) {
    using namespace fw::ads;
    if (AdNetworks::Network2().IsReady(ads_text::kRewardedPlacement))
        AdNetworks::Network2().Show(ads_text::kRewardedPlacement, std::move(onResult));
    else if (AdNetworks::Network3().IsReady(AdKind::RewardedInterstitial))
        AdNetworks::Network3().Show(AdKind::RewardedInterstitial);
}

bool WatchedToEnd(fw::ads::ShowResult result) {
    switch (result) {
        case fw::ads::ShowResult::Failed: fw::log::Error("The ad failed to be shown."); return false;
        case fw::ads::ShowResult::Skipped: fw::log::Info("The ad was skipped before reaching the end."); return false;
        case fw::ads::ShowResult::Finished: return true;
    }
    // Reached only by a value outside the three named results, which earns no reward.
    return false;
}

}  // namespace direct_video
