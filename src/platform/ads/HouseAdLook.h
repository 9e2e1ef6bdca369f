#pragma once
// What every house ad is drawn with: its own canvas over the game, and the card that shows a
// creative.
#include <string>

#include "platform/ads/HouseCreative.h"
#include "platform/ui/UiBuild.h"

namespace fw::ads {

/// Draw orders: a banner over the riding controls' canvas but under the game's panels; the
/// full-screen ads over everything but the notices.
inline constexpr int kHouseBannerOrder = 12;
inline constexpr int kHouseFullScreenOrder = 1000;

/// A root canvas that keeps the whole 1280 x 720 layout on screen whatever its shape, and
/// survives scene loads (an ad outlives the screen that asked for it).
GameObject* MakeHouseCanvas(const std::string& name, int sortingOrder);
/// A card in the creative's colour with its name and line on a darker band over its lower half,
/// and `headline` over the upper half when given; `nameSize` sets the type, the line's is half as
/// big, the headline's three quarters. A creative with a name alone fills the card with it; an
/// empty one gives a plain card.
GameObject* MakeHouseCard(Transform* parent, const std::string& name, ui::RectLayout rect, const HouseCreative& creative,
                          int nameSize, const std::string& headline = "");
/// The small mark in a corner of `parent` that tells an ad from the game.
void MakeHouseAdMark(Transform* parent, const std::string& label, int fontSize);

}  // namespace fw::ads
