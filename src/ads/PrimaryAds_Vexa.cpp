/*
 * Keeps network 1 supplied with ads through class-wide state, so other code calls it without
 * holding an object. Start initialises the network, hooks the closed event and makes the first
 * requests; from then on a failed readiness test, a shown interstitial or a closed ad triggers the
 * next load. The ids must be filled in before Start, since Config copies them into the network's
 * configuration there.
 */
#include "ads/PrimaryAds_Vexa.h"

#include <cmath>

#include "ads/AdSettingKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/ServiceSettings.h"

using fw::ads::AdKind;
using fw::ads::AdNetworks;

std::string PrimaryAds_Vexa::appId;
std::string PrimaryAds_Vexa::bannerId;
std::string PrimaryAds_Vexa::interstitialId;
std::string PrimaryAds_Vexa::rewardedId;
fw::ads::BannerPosition PrimaryAds_Vexa::bannerPosition = fw::ads::BannerPosition::Bottom;
fw::ads::BannerSize PrimaryAds_Vexa::bannerSize = fw::ads::BannerSize::Banner;
bool PrimaryAds_Vexa::bannerView = false;
bool PrimaryAds_Vexa::interstitialObject = false;
bool PrimaryAds_Vexa::rewardedObject = false;

namespace {
fw::Ref<PrimaryAds_Vexa> started;  // the one that set network 1 up
}

FW_REFLECT(PrimaryAds_Vexa) {
    d.Static("appId", &PrimaryAds_Vexa::appId);
    d.Static("bannerId", &PrimaryAds_Vexa::bannerId);
    d.Static("interstitialId", &PrimaryAds_Vexa::interstitialId);
    d.Static("rewardedId", &PrimaryAds_Vexa::rewardedId);
    d.Static("bannerPosition", &PrimaryAds_Vexa::bannerPosition);
    d.Static("bannerSize", &PrimaryAds_Vexa::bannerSize);
    d.Static("bannerView", &PrimaryAds_Vexa::bannerView);
}

void PrimaryAds_Vexa::Start() {
    // Only the first instance sets the network up. A later one removes just its own component,
    // leaving its game object and the first one's hook alone.
    if (started) {
        fw::Destroy(this);
        return;
    }
    started = this;
    // Network 1 pauses the game itself where the platform lets it; the desktop has no such call.
    AdNetworks::Network1().Initialise(Config());
    fw::DontDestroyOnLoad(&gameObject());
    AdNetworks::onNetwork1Closed = &PrimaryAds_Vexa::OnClosed;
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

void PrimaryAds_Vexa::OnDestroy() {
    // A surplus copy being destroyed must not unhook the closed event, which still serves the
    // instance that started the network.
    if (started.Get() != this) return;
    started = nullptr;
    AdNetworks::onNetwork1Closed = nullptr;
}

fw::ads::Network1Config PrimaryAds_Vexa::Config() {
    return {appId, bannerId, interstitialId, rewardedId, fw::ServiceSettings::Get(ad_keys::kTestDevice)};
}

// A safe area of 1080 at scale 2.5 gives 432. With no safe area, a screen of 1000 at scale 3 gives
// 333.33, cut to 333. A scale of 0 or less counts as 1.
int PrimaryAds_Vexa::AdaptiveWidth(int safeAreaWidth, int screenWidth, float pixelScale) {
    const float width = static_cast<float>(safeAreaWidth > 0 ? safeAreaWidth : screenWidth);
    const float scale = pixelScale > 0.0f ? pixelScale : 1.0f;  // a bad scale must not blow the width up
    return static_cast<int>(std::trunc(width / scale));
}

void PrimaryAds_Vexa::RequestBanner() {
    // At most one banner is held: the old one goes before its replacement is loaded, and
    // `bannerView` is what remembers it.
    if (bannerView) DestroyBanner();
    fw::ads::BannerRequest request{bannerId, bannerSize, bannerPosition, 0};
    // A desktop window has no cut-outs and draws at one pixel per point.
    if (bannerSize == fw::ads::BannerSize::Adaptive)
        request.adaptiveWidth = AdaptiveWidth(fw::Screen::width(), fw::Screen::width(), 1.0f);
    AdNetworks::Network1().LoadBanner(request);
    bannerView = true;
}

void PrimaryAds_Vexa::DestroyBanner() {
    if (!bannerView) return;
    AdNetworks::Network1().DestroyBanner();
    bannerView = false;
}

bool PrimaryAds_Vexa::IsInterstitialReady() {
    if (AdNetworks::Network1().IsLoaded(AdKind::Interstitial)) return true;
    // The load started here serves a later call; this one still answers false, so the caller goes
    // without or turns to another network.
    RequestInterstitial();
    return false;
}

void PrimaryAds_Vexa::ShowInterstitial() {
    AdNetworks::Network1().Show(AdKind::Interstitial);
    RequestInterstitial();
}

void PrimaryAds_Vexa::RequestInterstitial() {
    // The network keeps one interstitial per unit: a new load replaces the old one.
    AdNetworks::Network1().Load(AdKind::Interstitial);
    // Records that a request was made, not that an ad arrived; readiness is asked of the network
    // itself.
    interstitialObject = true;
}

void PrimaryAds_Vexa::CreateAndLoadRewardedAd() {
    AdNetworks::Network1().Load(AdKind::Rewarded);
    rewardedObject = true;
}

bool PrimaryAds_Vexa::IsRewardedVideoReady() {
    if (AdNetworks::Network1().IsLoaded(AdKind::Rewarded)) return true;
    CreateAndLoadRewardedAd();
    return false;
}

// Unlike ShowInterstitial, this does not request the next video straight after showing one; that
// load comes from OnClosed when the video closes.
void PrimaryAds_Vexa::ShowRewardedVideo() {
    if (AdNetworks::Network1().IsLoaded(AdKind::Rewarded))
        AdNetworks::Network1().Show(AdKind::Rewarded);
    else
        CreateAndLoadRewardedAd();
}

// Reloads the kind that has just closed, so an interstitial is requested both on showing and on
// closing. Other kinds are ignored.
void PrimaryAds_Vexa::OnClosed(AdKind kind) {
    if (kind == AdKind::Interstitial)
        RequestInterstitial();
    else if (kind == AdKind::Rewarded)
        CreateAndLoadRewardedAd();
}
