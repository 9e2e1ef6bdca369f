/*
 * Serves two kinds of house ad, each from its own slot, and turns what happens to them into event
 * texts. Preload starts a slot's load, Tick settles it once its time has come, and Show spends a
 * loaded slot and opens a panel whose callback raises the closing event.
 */
#include "platform/ads/HouseAdNetwork3.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseInterstitialPanel.h"
#include "platform/ads/HouseVideoPanel.h"

namespace fw::ads {
namespace {

void Raise(const char* text) { AdNetworks::RaiseNetwork3Event(text); }

}  // namespace

HouseAdSlot* HouseAdNetwork3::SlotFor(AdKind kind) {
    if (kind == AdKind::Interstitial) return &interstitial_;
    if (kind == AdKind::RewardedInterstitial) return &rewardedInterstitial_;
    return nullptr;
}

bool HouseAdNetwork3::HasPreloaded(AdKind kind) { return IsReady(kind); }

bool HouseAdNetwork3::IsReady(AdKind kind) {
    HouseAdSlot* slot = SlotFor(kind);
    if (!slot) return false;
    // Settled by the tick, which tells of a failure; a query only reads.
    return slot->state() == HouseAdSlot::State::Loaded;
}

void HouseAdNetwork3::Preload(AdKind kind) {
    if (HouseAdSlot* slot = SlotFor(kind)) {
        if (slot->state() == HouseAdSlot::State::Failed) slot->Use();
        slot->Load();
    }
}

void HouseAdNetwork3::Show(AdKind kind) {
    HouseAdSlot* slot = SlotFor(kind);
    if (!slot || slot->state() != HouseAdSlot::State::Loaded) return;
    // Emptied before the panel opens, so a second Show does nothing until another load has filled
    // the slot.
    slot->Use();
    if (kind == AdKind::Interstitial) {
        HouseInterstitialPanel::Open(NextHouseCreative(), [] { Raise("HIDDENINTER"); });
        Raise("DISPLAYEDINTER");
        return;
    }
    const HouseAdSettings& s = HouseAdNetwork::settings();
    HouseVideoPanel::Open(s.title, s.skipLabel, HouseAdNetwork::kVideoSeconds, [](ShowResult result) {
        // The reward goes out before the stop; a skipped video raises the stop alone.
        if (result == ShowResult::Finished) Raise("REWARDAPPROVEDINFO|1");
        Raise("VIDEOSTOPPED");
    }, NextHouseCreative());
    Raise("VIDEOBEGAN");
}

void HouseAdNetwork3::Tick() {
    // Settle is true just once per failed load, so LOADFAILED is not repeated each frame.
    for (HouseAdSlot* slot : {&interstitial_, &rewardedInterstitial_})
        if (slot->Settle()) Raise("LOADFAILED");
}

}  // namespace fw::ads
