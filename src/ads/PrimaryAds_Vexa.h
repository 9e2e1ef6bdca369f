#pragma once
// Network 1 as the game uses it: one banner during rides, one interstitial and one rewarded
// video always requested, each asked for again once shown or found not loaded. The state is
// class-wide, filled by AdsIds_Vexa before this starts; the object survives scene loads.
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Component.h"

class PrimaryAds_Vexa : public fw::Behaviour {
    FW_COMPONENT(PrimaryAds_Vexa, fw::Behaviour)

    static std::string appId;           ///< network 1 application id (id)
    static std::string bannerId;        ///< banner unit id (id)
    static std::string interstitialId;  ///< interstitial unit id (id)
    static std::string rewardedId;      ///< rewarded-video unit id (id)
    static fw::ads::BannerPosition bannerPosition;  ///< where the banner sits (enum)
    static fw::ads::BannerSize bannerSize;          ///< its size class (enum)
    static bool bannerView;          ///< a banner has been requested and not destroyed since (flag)
    static bool interstitialObject;  ///< an interstitial has been requested (flag)
    static bool rewardedObject;      ///< a rewarded video has been requested (flag)

    void Start() override;
    void OnDestroy() override;

    static void RequestBanner();
    static void DestroyBanner();
    /// True when the interstitial is loaded; otherwise asks for a new one and says false.
    static bool IsInterstitialReady();
    /// Shows the interstitial and at once asks for the next.
    static void ShowInterstitial();
    static void RequestInterstitial();
    static void CreateAndLoadRewardedAd();
    /// True when the rewarded video is loaded; otherwise asks for a new one and says false.
    static bool IsRewardedVideoReady();
    /// Shows the rewarded video if loaded; else asks for a new one and shows nothing.
    static void ShowRewardedVideo();

    /// An Adaptive banner's width: the safe area's width (the screen's when it has none), in
    /// density-independent pixels, truncated.
    static int AdaptiveWidth(int safeAreaWidth, int screenWidth, float pixelScale);

private:
    static fw::ads::Network1Config Config();
    static void OnClosed(fw::ads::AdKind kind);
};
