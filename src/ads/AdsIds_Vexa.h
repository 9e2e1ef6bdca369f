#pragma once
// The ad networks' configuration: the ids and keys, the banner's place and size, and the order
// in which the networks are asked for an interstitial (remote settings when the device is
// online). Made before network 1 starts, so the ids are in place when it is initialised.
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Component.h"

class AdsIds_Vexa : public fw::Behaviour {
    FW_COMPONENT(AdsIds_Vexa, fw::Behaviour)

    using BannerPosition = fw::ads::BannerPosition;
    using BannerSize = fw::ads::BannerSize;

    BannerPosition bannerPosition = BannerPosition::Bottom;  ///< where network 1's banner sits (enum)
    BannerSize bannerSize = BannerSize::Banner;              ///< its size class (enum)
    std::string adAppId;                ///< network 1 application id (id); the setting when empty
    std::string network1BannerId;       ///< network 1 banner unit id (id)
    std::string network1InterstitialId; ///< network 1 interstitial unit id (id)
    std::string network1RewardedId;     ///< network 1 rewarded-video unit id (id)
    std::string network1NativeId;       ///< network 1 native unit id (id); no placement uses it
    std::string network3SdkKey;         ///< network 3 SDK key (key)
    std::string network2GameId;         ///< network 2 game id (id)

    static int adsCount;     ///< interstitial placements made in this app run (count)
    static int AdPriority0;  ///< network order of the interstitial waterfall, first step (0-3)
    static int AdPriority1;  ///< second step (0-3)
    static int AdPriority2;  ///< third step (0-3)
    static int AdPriority3;  ///< fourth step (0-3)
    /// Handed to the native-ad component, which no placement here uses.
    static std::string nativeAdId;

    void Awake() override;
    /// Refreshes the remote switches (the waterfall's order) each time the main menu opens, so a
    /// fetch that answered after start-up counts from the next menu on.
    static void isAdsOn();

private:
    static void ReadPriorities();
    void FillIdsFromSettings();
};
