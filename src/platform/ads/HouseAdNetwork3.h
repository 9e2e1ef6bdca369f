#pragma once
// Network 3's house back end: a preloaded interstitial and a rewarded interstitial (a video with
// a countdown and a skip control). What happens is told as network 3's event texts through
// AdNetworks::RaiseNetwork3Event: "DISPLAYEDINTER" / "HIDDENINTER" around an interstitial,
// "VIDEOBEGAN", "REWARDAPPROVEDINFO|1" (watched to its end) and "VIDEOSTOPPED" around a video,
// "LOADFAILED" when a load is not filled.
#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdSlot.h"

namespace fw::ads {

class HouseAdNetwork3 final : public AdNetwork3, public HouseTicked {
public:
    void Initialise(const std::string&) override {}
    bool HasPreloaded(AdKind kind) override;
    bool IsReady(AdKind kind) override;
    void Preload(AdKind kind) override;
    void Show(AdKind kind) override;

    /// Tells of loads that failed.
    void Tick() override;

private:
    HouseAdSlot* SlotFor(AdKind kind);
    HouseAdSlot interstitial_{3};
    HouseAdSlot rewardedInterstitial_{3};
};

}  // namespace fw::ads
