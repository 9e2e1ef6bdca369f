#include "ads/Data_Vexa.h"

#include "ads/RewardedAdsController.h"
#include "platform/core/Log.h"

void Data_Vexa::RewardedAdWatched() {
    // The requester (the ride's RewardUser, the coins panel) listens on the controller.
    if (RewardedAdsController::Instance)
        RewardedAdsController::Instance->GrantReward();
    else
        fw::log::Warning("A rewarded video was watched with no one to reward");
}
