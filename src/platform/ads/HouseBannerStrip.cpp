#include "platform/ads/HouseBannerStrip.h"

#include <algorithm>

#include "platform/ads/HouseAdLook.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace fw::ads {
namespace {

// The strip's size in canvas units, as the size class asks, at most kMaxWidth wide.
Vec2 StripSize(const BannerRequest& r) {
    Vec2 size{320.0f, 50.0f};
    switch (r.size) {
        case BannerSize::Banner: size = {320.0f, 50.0f}; break;
        case BannerSize::SmartBanner: size = {HouseBannerStrip::kMaxWidth, 50.0f}; break;
        case BannerSize::MediumRectangle: size = {300.0f, 250.0f}; break;
        case BannerSize::IABBanner: size = {468.0f, 60.0f}; break;
        case BannerSize::Leaderboard: size = {728.0f, 90.0f}; break;
        case BannerSize::Adaptive: size = {r.adaptiveWidth > 0 ? static_cast<float>(r.adaptiveWidth) : 320.0f, 50.0f}; break;
    }
    size.x = std::min(size.x, HouseBannerStrip::kMaxWidth);
    return size;
}

}  // namespace

ui::RectLayout HouseBannerStrip::Layout(const BannerRequest& request) {
    return ui::RectLayout::At({0.5f, 0.0f}, {0.0f, 0.0f}, StripSize(request));
}

GameObject* HouseBannerStrip::Open(const BannerRequest& request, const HouseCreative& creative) {
    GameObject* canvas = MakeHouseCanvas("HouseBannerAd", kHouseBannerOrder);
    Vec2 size = StripSize(request);
    const float fontSize = std::clamp(size.y * 0.5f, 16.0f, 40.0f);
    HouseCreative strip = creative;
    // A short strip has room for one line: the name and its line side by side.
    if (size.y < 120.0f && !strip.line.empty()) {
        strip.name = strip.name.empty() ? strip.line : strip.name + " - " + strip.line;
        strip.line.clear();
    }
    GameObject* card = MakeHouseCard(&canvas->transform(), "Strip", Layout(request), strip, static_cast<int>(fontSize));
    MakeHouseAdMark(&card->transform(), HouseAdNetwork::settings().adLabel, static_cast<int>(fontSize * 0.6f));
    for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    return canvas;
}

}  // namespace fw::ads
