#include "ads/Data_Vexa.h"

#include "ads/CoinOffersPanel.h"
#include "ads/RewardedAdsController.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "ride/GameManager.h"

void Data_Vexa::RewardedAdWatched() {
    if (RewardedAdsController* controller = RewardedAdsController::Instance.Get()) controller->GrantReward();

    if (GameManager* ride = GameManager::instance.Get()) {
        ride->RewardUser();  // one more respawn or the skipped level, as the ride asked
        return;
    }
    if (auto* offers = fw::FindObjectOfType<CoinOffersPanel>()) {
        offers->GrantVideoReward();
        return;
    }
    // The bicycle screen's own video offers, asked through the shared controller.
    if (auto* selection = fw::FindObjectOfType<VehicleSelection>(); selection && selection->videoOffer != 0) {
        selection->GrantVideoOffer();
        return;
    }
    fw::log::Warning("A rewarded video was watched with nothing here to reward");
}
