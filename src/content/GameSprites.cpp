// The game's sprites: coins, stars, the touch controls and the menu icons, drawn from shapes.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/ui/VectorSpriteRegistry.h"

namespace fw::content {
namespace {

constexpr float kPi = 3.14159265358979f;

constexpr std::array<const char*, 28> kKeys = {
    "coin", "star", "star_empty", "lock", "arrow_left", "arrow_right", "arrow_up", "arrow_down",
    "pedal", "pedal_back", "brake", "boost", "reset", "camera", "sound_on", "sound_off",
    "dial", "needle", "circle", "play", "pause", "home", "restart", "next", "gift", "trophy", "heart", "video"};

ImU32 Col(ImVec4 t, float r, float g, float b, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(t.x * r, 0.0f, 1.0f), std::clamp(t.y * g, 0.0f, 1.0f),
                                                 std::clamp(t.z * b, 0.0f, 1.0f), std::clamp(t.w * a, 0.0f, 1.0f)));
}

// A drawing area in unit coordinates: (0, 0) top-left, (1, 1) bottom-right.
struct Box {
    ImVec2 o;
    float w, h;
    ImVec2 P(float u, float v) const { return {o.x + w * u, o.y + h * v}; }
    float S(float k) const { return std::min(w, h) * k; }
    ImVec2 Center() const { return P(0.5f, 0.5f); }
};

Box Full(ImVec2 min, ImVec2 max) { return {min, max.x - min.x, max.y - min.y}; }

// Icons keep their proportions: the largest square centred in the rectangle.
Box Square(ImVec2 min, ImVec2 max, float inset = 0.0f) {
    const float w = max.x - min.x, h = max.y - min.y, s = std::min(w, h) * (1.0f - 2.0f * inset);
    return {{min.x + (w - s) * 0.5f, min.y + (h - s) * 0.5f}, s, s};
}

// Enough sides that the polygon strays at most a third of a pixel from the true circle: more
// only add triangles for the rasteriser to set up (a round control's ring costs 6 a side).
int Segments(float radius) {
    constexpr float kMaxErrorPx = 0.33f;
    if (radius <= kMaxErrorPx * 2.0f) return 12;
    const float n = kPi / std::acos(1.0f - kMaxErrorPx / radius);
    return std::clamp(static_cast<int>(std::ceil(n)), 12, 128);
}

void Disc(ImDrawList& dl, ImVec2 c, float r, ImU32 col) { dl.AddCircleFilled(c, r, col, Segments(r)); }

// Straight from the box's unit coordinates: shapes below read like a sketch on squared paper.
void Tri(ImDrawList& dl, const Box& b, float u1, float v1, float u2, float v2, float u3, float v3, ImU32 col) {
    dl.AddTriangleFilled(b.P(u1, v1), b.P(u2, v2), b.P(u3, v3), col);
}
void Quad(ImDrawList& dl, const Box& b, float u1, float v1, float u2, float v2, float u3, float v3, float u4, float v4,
          ImU32 col) {
    dl.AddQuadFilled(b.P(u1, v1), b.P(u2, v2), b.P(u3, v3), b.P(u4, v4), col);
}
void Bar(ImDrawList& dl, const Box& b, float u0, float v0, float u1, float v1, ImU32 col, float round = 0.0f) {
    dl.AddRectFilled(b.P(u0, v0), b.P(u1, v1), col, b.S(round));
}
void Arc(ImDrawList& dl, ImVec2 c, float r, float a0, float a1, ImU32 col, float thick) {
    dl.PathArcTo(c, r, a0, a1, Segments(r));
    dl.PathStroke(col, 0, thick);
}

// A thick arrow pointing along (dx, dy) in the box, made of a head and a shaft.
void Arrow(ImDrawList& dl, const Box& b, float dx, float dy, ImU32 col) {
    const ImVec2 c = b.Center();
    const float s = b.w;
    auto at = [&](float along, float across) {  // along the arrow, and to its side
        return ImVec2(c.x + (dx * along - dy * across) * s, c.y + (dy * along + dx * across) * s);
    };
    dl.AddTriangleFilled(at(0.42f, 0.0f), at(0.0f, -0.36f), at(0.0f, 0.36f), col);
    dl.AddQuadFilled(at(0.02f, -0.14f), at(0.02f, 0.14f), at(-0.40f, 0.14f), at(-0.40f, -0.14f), col);
}

// Most of a circle with a head at its end: reset, restart.
void CircularArrow(ImDrawList& dl, const Box& b, ImU32 col, bool clockwise) {
    const ImVec2 c = b.Center();
    const float r = b.S(0.30f), t = b.S(0.11f);
    const float a0 = clockwise ? -0.35f * kPi : 1.35f * kPi;
    const float a1 = clockwise ? 1.25f * kPi : -0.25f * kPi;
    Arc(dl, c, r, a0, a1, col, t);
    // The head points along the circle at its start, so the arrow reads as turning.
    const ImVec2 tip(c.x + std::cos(a0) * r, c.y + std::sin(a0) * r);
    const float dir = clockwise ? -1.0f : 1.0f;
    const ImVec2 tangent(-std::sin(a0) * dir, std::cos(a0) * dir);
    const ImVec2 out(std::cos(a0), std::sin(a0));
    const float h = b.S(0.20f);
    dl.AddTriangleFilled(ImVec2(tip.x + tangent.x * h, tip.y + tangent.y * h),
                         ImVec2(tip.x + out.x * h * 0.8f, tip.y + out.y * h * 0.8f),
                         ImVec2(tip.x - out.x * h * 0.8f, tip.y - out.y * h * 0.8f), col);
}

void Speaker(ImDrawList& dl, const Box& b, ImU32 col) {
    Bar(dl, b, 0.14f, 0.38f, 0.32f, 0.62f, col);
    Quad(dl, b, 0.30f, 0.38f, 0.52f, 0.18f, 0.52f, 0.82f, 0.30f, 0.62f, col);
}

void StarPoints(const Box& b, ImVec2* pts) {
    const ImVec2 c = b.P(0.5f, 0.53f);
    const float outer = b.S(0.47f), inner = outer * 0.42f;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts[i] = ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
}

void Star(ImDrawList& dl, const Box& b, ImU32 col) {
    // A star is not convex: five points round a pentagon.
    ImVec2 pts[10];
    StarPoints(b, pts);
    ImVec2 inner[5];
    for (int i = 0; i < 5; ++i) inner[i] = pts[i * 2 + 1];
    dl.AddConvexPolyFilled(inner, 5, col);
    for (int i = 0; i < 5; ++i) dl.AddTriangleFilled(pts[(i * 2 + 9) % 10], pts[i * 2], pts[i * 2 + 1], col);
}

void PedalGlyph(ImDrawList& dl, const Box& b, ImU32 col) {
    // A platform pedal seen from above: the cage with its studs and the spindle.
    dl.AddRect(b.P(0.18f, 0.50f), b.P(0.82f, 0.84f), col, b.S(0.06f), 0, b.S(0.08f));
    Bar(dl, b, 0.46f, 0.50f, 0.54f, 0.84f, col);
    for (float u : {0.30f, 0.70f})
        for (float v : {0.60f, 0.74f}) Disc(dl, b.P(u, v), b.S(0.035f), col);
}

void RoundGlyph(ImDrawList& dl, std::string_view key, const Box& b, ImU32 col, ImVec4 t) {
    if (key == "arrow_left") return Arrow(dl, b, -1, 0, col);
    if (key == "arrow_right") return Arrow(dl, b, 1, 0, col);
    if (key == "arrow_up") return Arrow(dl, b, 0, -1, col);
    if (key == "arrow_down") return Arrow(dl, b, 0, 1, col);
    if (key == "pedal") {
        PedalGlyph(dl, b, col);
        Tri(dl, b, 0.5f, 0.06f, 0.24f, 0.36f, 0.76f, 0.36f, col);  // forward
        return;
    }
    if (key == "pedal_back") {
        PedalGlyph(dl, b, col);
        // Backwards: a hooked arrow turning back to the left.
        Arc(dl, b.P(0.5f, 0.30f), b.S(0.16f), -kPi, 0.0f, col, b.S(0.08f));
        Bar(dl, b, 0.62f, 0.30f, 0.70f, 0.44f, col);
        Tri(dl, b, 0.20f, 0.26f, 0.46f, 0.26f, 0.33f, 0.46f, col);
        return;
    }
    if (key == "brake") {
        // The parking sign: a P in a ring.
        const float th = b.S(0.09f);
        dl.AddCircle(b.Center(), b.S(0.42f), col, Segments(b.S(0.42f)), th);
        Bar(dl, b, 0.36f, 0.24f, 0.46f, 0.78f, col);
        dl.PathLineTo(b.P(0.41f, 0.28f));
        dl.PathArcTo(b.P(0.52f, 0.40f), b.S(0.12f), -kPi * 0.5f, kPi * 0.5f, 16);
        dl.PathLineTo(b.P(0.41f, 0.52f));
        dl.PathStroke(col, 0, th);
        return;
    }
    if (key == "boost") {
        // A lightning bolt from two wedges, since the whole outline is not convex.
        Tri(dl, b, 0.62f, 0.06f, 0.22f, 0.56f, 0.56f, 0.52f, col);
        Tri(dl, b, 0.44f, 0.46f, 0.78f, 0.44f, 0.38f, 0.94f, col);
        Quad(dl, b, 0.44f, 0.46f, 0.62f, 0.44f, 0.56f, 0.54f, 0.40f, 0.56f, col);
        return;
    }
    if (key == "reset") return CircularArrow(dl, b, col, false);
    if (key == "camera") {
        Bar(dl, b, 0.14f, 0.32f, 0.86f, 0.78f, col, 0.08f);
        Bar(dl, b, 0.36f, 0.22f, 0.64f, 0.34f, col, 0.03f);
        Disc(dl, b.P(0.5f, 0.55f), b.S(0.17f), Col(t, 0.1f, 0.1f, 0.1f, 0.9f));
        Disc(dl, b.P(0.5f, 0.55f), b.S(0.10f), col);
        return;
    }
}

// Touch controls: a translucent disc behind a white glyph.
bool IsRoundControl(std::string_view key) {
    return key.starts_with("arrow_") || key.starts_with("pedal") || key == "brake" || key == "boost" ||
           key == "reset" || key == "camera";
}

bool IsRound(std::string_view key) { return key == "circle" || key == "coin" || key == "dial" || IsRoundControl(key); }

void DrawGameSprite(ImDrawList& dl, std::string_view key, ImVec2 min, ImVec2 max, ImVec4 t) {
    const ImU32 solid = Col(t, 1, 1, 1);

    if (IsRoundControl(key)) {
        // A dark see-through disc with a light rim: the scene shows through, the glyph stays clear.
        const Box sq = Square(min, max);
        const ImVec2 c = sq.Center();
        const float r = sq.w * 0.5f;
        Disc(dl, c, r, ImGui::ColorConvertFloat4ToU32(ImVec4(t.x * 0.08f, t.y * 0.08f, t.z * 0.1f, t.w * 0.45f)));
        dl.AddCircle(c, r - sq.S(0.03f), Col(t, 1, 1, 1, 0.7f), Segments(r), sq.S(0.04f));
        const ImU32 glyph = Col(t, 1, 1, 1, 1.6f);
        RoundGlyph(dl, key, Square(min, max, 0.2f), glyph, t);
        return;
    }

    const Box sq = Square(min, max);
    const ImVec2 c = sq.Center();
    const float r = sq.w * 0.5f;
    if (key == "circle") return Disc(dl, c, r, solid);
    if (key == "coin") {
        Disc(dl, c, r, Col(t, 0.80f, 0.52f, 0.08f));                       // rim
        Disc(dl, c, r * 0.84f, Col(t, 1.0f, 0.80f, 0.18f));                // face
        dl.AddCircle(c, r * 0.62f, Col(t, 0.90f, 0.62f, 0.10f), Segments(r), r * 0.08f);
        Arc(dl, c, r * 0.72f, kPi * 1.05f, kPi * 1.45f, Col(t, 1, 1, 1, 0.75f), r * 0.10f);  // shine
        Disc(dl, sq.P(0.34f, 0.30f), r * 0.08f, Col(t, 1, 1, 1, 0.85f));
        return;
    }
    if (key == "star") return Star(dl, sq, Col(t, 1.0f, 0.82f, 0.15f));
    if (key == "star_empty") {
        ImVec2 pts[10];
        StarPoints(sq, pts);
        // Pulled in so the mitred tips (sharp, so they stick out well past half the line) stay
        // inside the star's own box.
        const ImVec2 sc = sq.P(0.5f, 0.53f);
        const float th = sq.S(0.06f);
        // Scaled as a whole: moving the points in by the same distance would sharpen the tips.
        const float outer = sq.S(0.47f), k = std::max(outer - th * 1.8f, 0.0f) / outer;
        for (ImVec2& p : pts) p = ImVec2(sc.x + (p.x - sc.x) * k, sc.y + (p.y - sc.y) * k);
        dl.AddPolyline(pts, 10, Col(t, 0.55f, 0.55f, 0.6f, 0.9f), ImDrawFlags_Closed, th);
        return;
    }
    if (key == "lock") {
        const ImU32 body = Col(t, 1.0f, 0.78f, 0.2f);
        Arc(dl, sq.P(0.5f, 0.42f), sq.S(0.2f), kPi, 2.0f * kPi, Col(t, 0.75f, 0.75f, 0.8f), sq.S(0.09f));
        Bar(dl, sq, 0.26f, 0.38f, 0.30f, 0.48f, Col(t, 0.75f, 0.75f, 0.8f));
        Bar(dl, sq, 0.70f, 0.38f, 0.74f, 0.48f, Col(t, 0.75f, 0.75f, 0.8f));
        Bar(dl, sq, 0.18f, 0.46f, 0.82f, 0.92f, body, 0.08f);
        Disc(dl, sq.P(0.5f, 0.62f), sq.S(0.07f), Col(t, 0.25f, 0.18f, 0.05f));
        Bar(dl, sq, 0.47f, 0.62f, 0.53f, 0.80f, Col(t, 0.25f, 0.18f, 0.05f));
        return;
    }
    if (key == "sound_on" || key == "sound_off") {
        const Box b = Square(min, max, 0.05f);
        Speaker(dl, b, solid);
        const float th = b.S(0.07f);
        if (key == "sound_on") {
            Arc(dl, b.P(0.50f, 0.5f), b.S(0.16f), -0.3f * kPi, 0.3f * kPi, solid, th);
            Arc(dl, b.P(0.50f, 0.5f), b.S(0.30f), -0.3f * kPi, 0.3f * kPi, solid, th);
        } else {
            dl.AddLine(b.P(0.62f, 0.36f), b.P(0.86f, 0.64f), solid, th);
            dl.AddLine(b.P(0.86f, 0.36f), b.P(0.62f, 0.64f), solid, th);
        }
        return;
    }
    if (key == "dial") {
        // The face takes the image's colour; the rim and ticks stay light so they read on it.
        Disc(dl, c, r, solid);
        // Dark marks on a light face, light ones on the usual dark see-through one.
        const bool paleFace = 0.3f * t.x + 0.59f * t.y + 0.11f * t.z > 0.6f;
        const float mark = paleFace ? 0.15f : 1.0f;
        const ImU32 light = Col(ImVec4(1, 1, 1, t.w), mark, mark, mark, 1.5f);
        const ImU32 red = Col(ImVec4(1, 1, 1, t.w), 1.0f, 0.3f, 0.2f, 1.5f);
        dl.AddCircle(c, r * 0.96f, light, Segments(r), r * 0.05f);
        // A 270 degree sweep from bottom-left round the top to bottom-right; the last part in red.
        constexpr int kTicks = 28;
        for (int i = 0; i <= kTicks; ++i) {
            const float a = kPi * 0.75f + kPi * 1.5f * static_cast<float>(i) / kTicks;
            const bool major = i % 4 == 0;
            const float r0 = r * (major ? 0.70f : 0.78f), r1 = r * 0.88f;
            const ImVec2 d(std::cos(a), std::sin(a));
            dl.AddLine(ImVec2(c.x + d.x * r0, c.y + d.y * r0), ImVec2(c.x + d.x * r1, c.y + d.y * r1),
                       i >= kTicks - 4 ? red : light, r * (major ? 0.04f : 0.02f));
        }
        return;
    }
    if (key == "needle") {
        // Tapers from the hub at the bottom (where the pivot sits) to a point at the top.
        const Box b = Full(min, max);
        const float hub = std::min(b.w * 0.5f, b.h * 0.08f);
        Quad(dl, b, 0.15f, 1.0f - hub / b.h, 0.40f, 0.0f, 0.60f, 0.0f, 0.85f, 1.0f - hub / b.h, solid);
        Disc(dl, ImVec2(b.o.x + b.w * 0.5f, b.o.y + b.h - hub), hub, solid);
        return;
    }
    if (key == "play") return Tri(dl, sq, 0.24f, 0.12f, 0.86f, 0.5f, 0.24f, 0.88f, solid);
    if (key == "pause") {
        Bar(dl, sq, 0.20f, 0.14f, 0.40f, 0.86f, solid, 0.04f);
        Bar(dl, sq, 0.60f, 0.14f, 0.80f, 0.86f, solid, 0.04f);
        return;
    }
    if (key == "next") {
        Tri(dl, sq, 0.14f, 0.14f, 0.66f, 0.5f, 0.14f, 0.86f, solid);
        Bar(dl, sq, 0.70f, 0.14f, 0.86f, 0.86f, solid, 0.03f);
        return;
    }
    if (key == "home") {
        Tri(dl, sq, 0.5f, 0.08f, 0.06f, 0.50f, 0.94f, 0.50f, solid);
        Bar(dl, sq, 0.18f, 0.48f, 0.82f, 0.92f, solid);
        Bar(dl, sq, 0.42f, 0.64f, 0.58f, 0.92f, Col(t, 0.2f, 0.2f, 0.25f, 0.8f));
        return;
    }
    if (key == "restart") return CircularArrow(dl, Square(min, max, 0.02f), solid, true);
    if (key == "gift") {
        const ImU32 box = Col(t, 0.9f, 0.25f, 0.35f), ribbon = Col(t, 1.0f, 0.85f, 0.25f);
        Bar(dl, sq, 0.14f, 0.46f, 0.86f, 0.94f, box);
        Bar(dl, sq, 0.08f, 0.32f, 0.92f, 0.48f, box, 0.02f);
        Bar(dl, sq, 0.44f, 0.32f, 0.56f, 0.94f, ribbon);
        Tri(dl, sq, 0.5f, 0.32f, 0.22f, 0.08f, 0.26f, 0.32f, ribbon);
        Tri(dl, sq, 0.5f, 0.32f, 0.78f, 0.08f, 0.74f, 0.32f, ribbon);
        return;
    }
    if (key == "trophy") {
        const ImU32 gold = Col(t, 1.0f, 0.78f, 0.18f), dark = Col(t, 0.8f, 0.55f, 0.1f);
        Arc(dl, sq.P(0.22f, 0.30f), sq.S(0.12f), 0.5f * kPi, 1.5f * kPi, dark, sq.S(0.06f));
        Arc(dl, sq.P(0.78f, 0.30f), sq.S(0.12f), -0.5f * kPi, 0.5f * kPi, dark, sq.S(0.06f));
        Quad(dl, sq, 0.22f, 0.10f, 0.78f, 0.10f, 0.62f, 0.56f, 0.38f, 0.56f, gold);
        Bar(dl, sq, 0.45f, 0.54f, 0.55f, 0.76f, dark);
        Bar(dl, sq, 0.28f, 0.76f, 0.72f, 0.92f, gold, 0.03f);
        return;
    }
    if (key == "heart") {
        // Two lobes over a point: the lives counter.
        const ImU32 red = Col(t, 0.95f, 0.22f, 0.3f);
        Disc(dl, sq.P(0.31f, 0.36f), sq.S(0.22f), red);
        Disc(dl, sq.P(0.69f, 0.36f), sq.S(0.22f), red);
        Tri(dl, sq, 0.11f, 0.44f, 0.89f, 0.44f, 0.5f, 0.90f, red);
        return;
    }
    if (key == "video") {
        // A screen with a play mark: a control that shows a video for a reward.
        Bar(dl, sq, 0.08f, 0.20f, 0.92f, 0.80f, solid, 0.08f);
        Tri(dl, sq, 0.40f, 0.34f, 0.40f, 0.66f, 0.66f, 0.50f, Col(t, 0.15f, 0.15f, 0.2f));
        return;
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const char* key : kKeys)
        ui::RegisterVectorSprite(
            key,
            [key = std::string_view(key)](ImDrawList& dl, ImVec2 min, ImVec2 max, ImVec4 tint) {
                DrawGameSprite(dl, key, min, max, tint);
            },
            IsRound(key) ? ui::SpriteOutline::Round : ui::SpriteOutline::Rectangle);
    return true;
}();

}  // namespace
}  // namespace fw::content
