// The "hand" sprite: a pointing hand, its finger towards the top-left corner of its rectangle,
// white with a dark rim so it reads over a panel and over the world alike.
#include <cmath>
#include <string_view>

#include "platform/ui/VectorSpriteRegistry.h"

namespace content {
namespace {

constexpr float kTilt = -0.6f;  // radians: the finger leans from straight up towards the left

void DrawHand(ImDrawList& dl, ImVec2 min, ImVec2 max, ImVec4 t) {
    const float s = std::fmin(max.x - min.x, max.y - min.y);
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float cs = std::cos(kTilt), sn = std::sin(kTilt);
    // Unit coordinates of an upright hand, (0.5, 0.5) at the middle, turned by the tilt.
    auto at = [&](float u, float v) {
        const float x = (u - 0.5f) * s, y = (v - 0.5f) * s;
        return ImVec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs);
    };
    auto colour = [&](float r, float g, float b) {
        return ImGui::ColorConvertFloat4ToU32(ImVec4(t.x * r, t.y * g, t.z * b, t.w));
    };
    auto capsule = [&](float u0, float v0, float u1, float v1, float width, float grow, ImU32 col) {
        const float r = (width * 0.5f + grow) * s;
        dl.AddLine(at(u0, v0), at(u1, v1), col, 2.0f * r);
        dl.AddCircleFilled(at(u0, v0), r, col, 16);
        dl.AddCircleFilled(at(u1, v1), r, col, 16);
    };
    auto hand = [&](float grow, ImU32 skin, ImU32 cuff) {
        capsule(0.44f, 0.12f, 0.44f, 0.52f, 0.15f, grow, skin);              // the pointing finger
        capsule(0.36f, 0.66f, 0.24f, 0.50f, 0.13f, grow, skin);              // thumb
        for (float u : {0.57f, 0.68f}) capsule(u, 0.50f, u, 0.56f, 0.12f, grow, skin);  // folded fingers
        capsule(0.78f, 0.54f, 0.78f, 0.60f, 0.11f, grow, skin);
        capsule(0.44f, 0.66f, 0.72f, 0.66f, 0.30f, grow, skin);              // palm
        capsule(0.46f, 0.83f, 0.70f, 0.83f, 0.10f, grow, cuff);              // cuff
    };
    hand(0.035f, colour(0.08f, 0.10f, 0.16f), colour(0.08f, 0.10f, 0.16f));
    hand(0.0f, colour(1.0f, 1.0f, 1.0f), colour(1.0f, 0.69f, 0.13f));
}

[[maybe_unused]] const bool kRegistered = [] {
    fw::ui::RegisterVectorSprite("hand", DrawHand);
    return true;
}();

}  // namespace
}  // namespace content
