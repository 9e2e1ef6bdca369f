/*
 * Runs network 1 on three slots. Interstitial and rewarded ads are loaded and shown on request,
 * and their panels report back through the AdNetworks callbacks. A banner has no show call:
 * LoadBanner stores the request and starts the load, and Tick opens the strip later.
 */
#include "platform/ads/HouseAdNetwork1.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseBannerStrip.h"
#include "platform/ads/HouseInterstitialPanel.h"
#include "platform/ads/HouseVideoPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"

namespace fw::ads {
namespace {

void Closed(AdKind kind) {
    if (AdNetworks::onNetwork1Closed) AdNetworks::onNetwork1Closed(kind);
}

}  // namespace

// Banner and RewardedInterstitial give null, so IsLoaded answers false for them and Load and Show
// do nothing.
HouseAdSlot* HouseAdNetwork1::SlotFor(AdKind kind) {
    if (kind == AdKind::Interstitial) return &interstitial_;
    if (kind == AdKind::Rewarded) return &rewarded_;
    return nullptr;
}

bool HouseAdNetwork1::IsLoaded(AdKind kind) {
    HouseAdSlot* slot = SlotFor(kind);
    return slot && slot->Loaded();
}

void HouseAdNetwork1::Load(AdKind kind) {
    if (HouseAdSlot* slot = SlotFor(kind)) {
        if (slot->state() == HouseAdSlot::State::Failed) slot->Use();  // a failed one is asked again
        slot->Load();
    }
}

void HouseAdNetwork1::Show(AdKind kind) {
    HouseAdSlot* slot = SlotFor(kind);
    if (!slot || !slot->Loaded()) return;
    // Unlike network 2's house version, nothing is reloaded here; the caller has to ask for the
    // next ad with Load.
    slot->Use();
    if (kind == AdKind::Interstitial) {
        HouseInterstitialPanel::Open(NextHouseCreative(), [] { Closed(AdKind::Interstitial); });
        return;
    }
    const HouseAdSettings& s = HouseAdNetwork::settings();
    HouseVideoPanel::Open(s.title, s.skipLabel, HouseAdNetwork::kVideoSeconds, [](ShowResult result) {
        // The reward is raised before the closing, so a close handler can already count on it. A
        // skipped or failed video raises only the closing.
        if (result == ShowResult::Finished && AdNetworks::onNetwork1RewardEarned) AdNetworks::onNetwork1RewardEarned();
        Closed(AdKind::Rewarded);
    }, NextHouseCreative());
}

void HouseAdNetwork1::LoadBanner(const BannerRequest& request) {
    // The old strip has to go first, because Tick opens no new one while bannerStrip_ is set.
    DestroyBanner();
    bannerRequest_ = request;
    banner_.Load();
}

void HouseAdNetwork1::DestroyBanner() {
    if (GameObject* strip = bannerStrip_.Get()) Destroy(strip);
    bannerStrip_ = nullptr;
    banner_.Use();
}

bool HouseAdNetwork1::BannerShown() { return static_cast<bool>(bannerStrip_); }

void HouseAdNetwork1::Tick() {
    // The state is tested before Loaded(), so a strip opens only when a slot still marked Loading
    // now answers as loaded.
    if (banner_.state() == HouseAdSlot::State::Loading && banner_.Loaded() && !bannerStrip_)
        bannerStrip_ = HouseBannerStrip::Open(bannerRequest_, NextHouseCreative());
}

}  // namespace fw::ads
