#pragma once
// The menu's coins panel: the balance and the free-coin video offers. Each offer notes which one
// asked and requests a rewarded video; the direct video goes to networks 2 and 3 only. What a
// watched video pays each offer is the reward route's business.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class CoinOffersPanel : public fw::Behaviour {
    FW_COMPONENT(CoinOffersPanel, fw::Behaviour)

    static constexpr int kVideosForBigOffer = 5;  ///< videos the second offer takes (count)
    static constexpr int kFirstOfferCoins = 500;   ///< coins of the first offer (coins)
    static constexpr int kBigOfferCoins = 4000;    ///< coins of the second offer, after five videos (coins)
    static constexpr int kBonusOfferCoins = 250;   ///< coins of the third offer (coins)

    fw::Ref<fw::Text> coinsText;    ///< the balance, shown when the panel opens
    fw::Ref<fw::Text> reward2Text;  ///< progress of the second offer, "n / 5"
    int v2Count = 0;                ///< videos watched toward the second offer (count), stored as "Video2Count"
    int currentReward = 0;          ///< the offer (1, 2 or 3) that asked for the running video

    void Awake() override;
    void OnEnable() override;

    /// Offer `offer` (1, 2 or 3): notes it and asks for a rewarded video.
    void WatchOffer(int offer);
    /// A video from network 2's rewarded placement, else network 3's rewarded interstitial.
    void WatchDirectVideo();
    void Close();
    /// A watched video pays the offer that asked for it.
    void GrantVideoReward();

private:
    void ShowBalance();
    void ShowBigOfferProgress();
};
