/*
 * Runs network 2 on two ad slots, one for the default placement and one for the rewarded
 * placement, and opens the matching panel when a loaded slot is shown. The settings and the
 * creative counter are shared statics, which the other house networks can use too. Settings are
 * read at each call, so Configure may come after construction.
 */
#include "platform/ads/HouseAdNetwork.h"

#include "platform/ads/HouseInterstitialPanel.h"
#include "platform/ads/HouseVideoPanel.h"

namespace fw::ads {
namespace {

HouseAdSettings& Settings() {
    static HouseAdSettings s;
    return s;
}

}  // namespace

void HouseAdNetwork::Configure(HouseAdSettings settings) { Settings() = std::move(settings); }
const HouseAdSettings& HouseAdNetwork::settings() { return Settings(); }

// With three creatives the picks run 0, 1, 2, 0. The empty test must come first, since a modulo by
// zero is undefined.
HouseCreative NextHouseCreative() {
    static size_t next = 0;
    const std::vector<HouseCreative>& all = Settings().creatives;
    if (all.empty()) return {};
    return all[next++ % all.size()];
}

// Network 2 asks for nothing: it comes with both of its ads loaded and loads the next one while
// one plays, as its outside counterpart does.
HouseAdNetwork::HouseAdNetwork() {
    interstitial_.Load(0.0f);
    rewarded_.Load(0.0f);
}

// An unknown placement gives null, which IsReady reports as not ready and Show as Failed.
HouseAdSlot* HouseAdNetwork::SlotFor(const std::string& placement) {
    if (placement.empty()) return &interstitial_;
    if (placement == Settings().rewardedPlacement) return &rewarded_;
    return nullptr;
}

bool HouseAdNetwork::IsReady(const std::string& placement) {
    HouseAdSlot* slot = SlotFor(placement);
    if (!slot) return false;
    if (slot->Loaded()) return true;
    slot->Load();  // an empty or failed one tries again
    return false;
}

void HouseAdNetwork::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    HouseAdSlot* slot = SlotFor(placement);
    if (!slot || !slot->Loaded()) {
        if (slot) slot->Load();
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    // The slot is used up and its next load requested before the panel opens, so loading overlaps
    // with the playing ad.
    slot->Use();
    slot->Load();
    const HouseAdSettings& s = Settings();
    if (slot == &rewarded_) {
        HouseVideoPanel::Open(s.title, s.skipLabel, kVideoSeconds, std::move(onResult), NextHouseCreative());
        return;
    }
    // An interstitial has no skipped outcome: closing it reports Finished.
    HouseInterstitialPanel::Open(NextHouseCreative(), [onResult = std::move(onResult)] {
        if (onResult) onResult(ShowResult::Finished);
    });
}

}  // namespace fw::ads
