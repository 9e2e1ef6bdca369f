/*
 * Runs the free-coin offers of the panel and pays for them. A button records its offer in
 * `currentReward` and asks for a video; when the video has been watched,
 * Data_Vexa::RewardedAdWatched finds this panel, provided no ride is live, and calls
 * GrantVideoReward, which pays by the recorded number. Request and payment are linked by that
 * field alone, and the progress of the second offer is kept in PlayerPrefs.
 */
#include "ads/CoinOffersPanel.h"

#include <string>

#include "ads/AdTexts.h"
#include "ads/Data_Vexa.h"
#include "ads/DirectVideo.h"
#include "ads/RewardedAdsController.h"
#include "audio/ButtonClick.h"
#include "menus/MainMenu.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DatabaseManager.h"

FW_REFLECT(CoinOffersPanel) {
    d.Field("coinsText", &CoinOffersPanel::coinsText);
    d.Field("reward2Text", &CoinOffersPanel::reward2Text);
    d.Field("v2Count", &CoinOffersPanel::v2Count);
    d.Field("currentReward", &CoinOffersPanel::currentReward);
    d.Op("WatchOffer", &CoinOffersPanel::WatchOffer);
    d.Op("WatchDirectVideo", &CoinOffersPanel::WatchDirectVideo);
    d.Op("Close", &CoinOffersPanel::Close);
    d.Op("GrantVideoReward", &CoinOffersPanel::GrantVideoReward);
}

void CoinOffersPanel::Awake() { v2Count = fw::PlayerPrefs::GetInt("Video2Count", 0); }

void CoinOffersPanel::OnEnable() {
    ShowBalance();
    ShowBigOfferProgress();
}

// The menu's own balance in the corner too: the panel covers it only while it is open.
void CoinOffersPanel::ShowBalance() {
    if (coinsText && DatabaseManager::instance) coinsText->text = std::to_string(DatabaseManager::instance->GetCoins());
    if (MainMenu* menu = fw::FindObjectOfType<MainMenu>()) menu->ShowCoins();
}

void CoinOffersPanel::ShowBigOfferProgress() {
    if (reward2Text) reward2Text->text = std::to_string(v2Count) + " / " + std::to_string(kVideosForBigOffer);
}

void CoinOffersPanel::GrantVideoReward() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    // The offer number is not cleared after payment, so a direct video watched later pays the
    // offer picked last. A number outside 1-3 pays nothing.
    switch (currentReward) {
        case 1:
            if (store) store->AddCoins(kFirstOfferCoins);
            ShowBalance();
            break;
        case 2:
            // With 4 videos noted, the next makes 5: the counter returns to 0, 4000 coins are
            // added and the label reads "0 / 5". Fewer than five only move the label.
            if (++v2Count >= kVideosForBigOffer) {
                v2Count = 0;
                if (store) store->AddCoins(kBigOfferCoins);
                ShowBalance();
            }
            ShowBigOfferProgress();
            // Stored after every video of this offer, the reset to 0 included, so Awake picks up
            // the same progress next time.
            fw::PlayerPrefs::SetInt("Video2Count", v2Count);
            break;
        case 3:
            if (store) store->AddCoins(kBonusOfferCoins);
            ShowBalance();
            break;
        default: break;
    }
}

void CoinOffersPanel::WatchOffer(int offer) {
    PlayButtonClick();
    // Noted before the video is requested, because GrantVideoReward has nothing else to tell it
    // which offer to pay.
    currentReward = offer;
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get())
        ads->ShowRewardedAd();
    else
        fw::log::Warning("No rewarded-video controller: the coins offer cannot show a video");
}

void CoinOffersPanel::WatchDirectVideo() {
    PlayButtonClick();
    // Before any offer was picked, the free video pays as the single-video offer does: a
    // watched video that pays nothing would be a broken promise.
    if (currentReward == 0) currentReward = 1;
    // Network 2's result is read as the controller reads it, without telling the player.
    direct_video::Show([](fw::ads::ShowResult result) {
        // Only network 2 reports through this callback. A network 3 video is rewarded through
        // NetworkEvents_Vexa::OnEvent, which calls the same route, so paying for it here as well
        // would pay twice.
        if (direct_video::WatchedToEnd(result)) Data_Vexa::RewardedAdWatched();
    });
}

void CoinOffersPanel::Close() {
    gameObject().SetActive(false);
    PlayButtonClick();
}
