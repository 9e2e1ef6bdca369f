#pragma once
// The house networks: the game's own ads, shown without any outside network, so the game plays
// the same for everyone, offline. Each of the three networks has a house back end; this one
// takes network 2's place: its default placement is a full-screen interstitial, its rewarded
// placement a video panel with a countdown that can be skipped. Loads settle a short moment
// after they are asked for, filled as often as that network's fill rate says (the settings
// "house.fill.network1" ... "house.fill.network3", 0..1), so every branch of a waterfall can
// be seen in play.
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdSlot.h"
#include "platform/ads/HouseCreative.h"

namespace fw::ads {

/// The game's settings for the house ads: what they show and what they say.
struct HouseAdSettings {
    std::string rewardedPlacement;  ///< network 2's placement that shows the video; others but the default are not filled
    std::string title;              ///< the headline over a video
    std::string skipLabel;          ///< a video's skip control's label
    float fill = 1.0f;              ///< share of loads filled when a network has no fill setting, 0..1
    std::vector<HouseCreative> creatives;  ///< what the ads show, taken in turn; none: a plain card
    std::string closeLabel = "X";   ///< an interstitial's close control's label
    std::string adLabel = "Ad";     ///< the small mark that tells an ad from the game
};

/// The creative for the next ad of any house network, in turn (an empty one when there are none).
HouseCreative NextHouseCreative();

class HouseAdNetwork final : public AdNetwork2 {
public:
    static constexpr float kVideoSeconds = 5.0f;  ///< the video's length, unscaled (s)

    static void Configure(HouseAdSettings settings);
    static const HouseAdSettings& settings();

    HouseAdNetwork();
    void Initialise(const std::string&, bool) override {}
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override;

private:
    HouseAdSlot* SlotFor(const std::string& placement);
    HouseAdSlot interstitial_{2};
    HouseAdSlot rewarded_{2};
};

}  // namespace fw::ads
