#pragma once
// Network 1's house back end: an interstitial and a rewarded video, each loaded when asked for
// and shown once, and a banner strip that appears once its load has settled.
#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdSlot.h"
#include "platform/core/Ref.h"

namespace fw {
class GameObject;
}

namespace fw::ads {

class HouseAdNetwork1 final : public AdNetwork1, public HouseTicked {
public:
    void Initialise(const Network1Config&) override {}
    bool IsLoaded(AdKind kind) override;
    void Load(AdKind kind) override;
    /// The interstitial's panel or the video; closing either raises onNetwork1Closed, a video
    /// watched to its end onNetwork1RewardEarned first.
    void Show(AdKind kind) override;
    void LoadBanner(const BannerRequest& request) override;
    void DestroyBanner() override;
    bool BannerShown() override;

    void Tick() override;

private:
    HouseAdSlot* SlotFor(AdKind kind);
    HouseAdSlot interstitial_{1};
    HouseAdSlot rewarded_{1};
    HouseAdSlot banner_{1};
    BannerRequest bannerRequest_;
    Ref<GameObject> bannerStrip_;
};

}  // namespace fw::ads
