#pragma once
// The house network: the game's own ads, shown without any outside network, so a player with no
// network still gets a video to watch. It takes network 2's place: a rewarded placement shows a
// full-screen video panel with a countdown that can be skipped.
#include <string>

#include "platform/ads/AdNetworks.h"

namespace fw::ads {

/// The game's settings for the house ads: its texts and names.
struct HouseAdSettings {
    std::string rewardedPlacement;  ///< the placement that shows the video; others are not filled
    std::string title;              ///< the headline over the video
    std::string skipLabel;          ///< the skip control's label
    float fill = 1.0f;              ///< share of readiness queries answered yes, 0..1
};

class HouseAdNetwork final : public AdNetwork2 {
public:
    static constexpr float kVideoSeconds = 5.0f;  ///< the video's length, unscaled (s)

    static void Configure(HouseAdSettings settings);
    static const HouseAdSettings& settings();

    void Initialise(const std::string&, bool) override {}
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override;
};

}  // namespace fw::ads
