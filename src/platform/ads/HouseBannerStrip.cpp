#include "platform/ads/HouseBannerStrip.h"

#include <algorithm>

#include "platform/ads/HouseAdLook.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace fw::ads {
namespace {

// The strip's size in canvas units: as wide as the size class asks, at most kMaxWidth; always
// kHeight high (a house strip has one line).
Vec2 StripSize(const BannerRequest& r) {
    float width = 320.0f;
    switch (r.size) {
        case BannerSize::Banner: width = 320.0f; break;
        case BannerSize::SmartBanner: width = HouseBannerStrip::kMaxWidth; break;
        case BannerSize::MediumRectangle: width = 300.0f; break;
        case BannerSize::IABBanner: width = 468.0f; break;
        case BannerSize::Leaderboard: width = 728.0f; break;
        case BannerSize::Adaptive: width = r.adaptiveWidth > 0 ? static_cast<float>(r.adaptiveWidth) : 320.0f; break;
    }
    return {std::min(width, HouseBannerStrip::kMaxWidth), HouseBannerStrip::kHeight};
}

}  // namespace

ui::RectLayout HouseBannerStrip::Layout(const BannerRequest& request) {
    return ui::RectLayout::At({0.5f, 0.0f}, {0.0f, 0.0f}, StripSize(request));
}

GameObject* HouseBannerStrip::Open(const BannerRequest& request, const HouseCreative& creative) {
    GameObject* canvas = MakeHouseCanvas("HouseBannerAd", kHouseBannerOrder);
    const Vec2 size = StripSize(request);
    constexpr int kFontSize = 18;
    HouseCreative strip = creative;
    // One line: the name, and its line beside it when the strip is wide enough for both.
    if (!strip.line.empty() && size.x >= 440.0f) strip.name = strip.name.empty() ? strip.line : strip.name + " - " + strip.line;
    strip.line.clear();
    GameObject* card = MakeHouseCard(&canvas->transform(), "Strip", Layout(request), strip, kFontSize);
    MakeHouseAdMark(&card->transform(), HouseAdNetwork::settings().adLabel, 12);
    for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    return canvas;
}

}  // namespace fw::ads
