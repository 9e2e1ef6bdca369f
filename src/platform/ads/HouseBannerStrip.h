#pragma once
// The house banner: a thin strip on its own canvas, over the riding controls' canvas and under
// the game's panels, that never covers a control. Whatever position is asked for, it lies along
// the middle of the bottom edge: the corners hold a game's thumb controls and the top its
// readouts (a ride's timer), while the bottom's middle lies between the thumbs. At most kMaxWidth
// by kHeight units of the 1280 x 720 layout, it stays under controls kept kHeight clear of the
// edge and clear of those in the corners on any screen; it takes no pointer, so a touch next to
// it reaches the game.
#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseCreative.h"
#include "platform/ui/UiBuild.h"

namespace fw::ads {

class HouseBannerStrip {
public:
    static constexpr float kMaxWidth = 480.0f;  ///< canvas units of the 1280 x 720 layout
    static constexpr float kHeight = 36.0f;     ///< canvas units

    /// Where the strip of `request` sits on its canvas.
    static ui::RectLayout Layout(const BannerRequest& request);
    /// Builds the strip; it survives scene loads until the network removes it.
    static GameObject* Open(const BannerRequest& request, const HouseCreative& creative);
};

}  // namespace fw::ads
