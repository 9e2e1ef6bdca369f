#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSpriteRegistry.h"

namespace fw::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
// Baked sizes cover the menu captions up to the big HUD speed read-out.
constexpr float kFontSizes[] = {18.0f, 28.0f, 42.0f, 64.0f};
constexpr float kPressedDim = 0.72f;
constexpr float kPressedShrink = 0.94f;

ImVec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
ImVec4 Mul(ImVec4 a, ImVec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
ImU32 ToU32(ImVec4 c) {
    return ImGui::ColorConvertFloat4ToU32(
        {std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)});
}

ImVec4 Apply(ImVec4 c, float dim, bool greyed) {
    c.x *= dim, c.y *= dim, c.z *= dim;
    if (greyed) {
        // Mostly grey and faded, but a hint of the colour so a locked button still reads as which.
        const float lum = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
        c.x = (lum + (c.x - lum) * 0.2f) * 0.8f;
        c.y = (lum + (c.y - lum) * 0.2f) * 0.8f;
        c.z = (lum + (c.z - lum) * 0.2f) * 0.8f;
        c.w *= 0.6f;
    }
    return c;
}

// Moves the vertices drawn since `start`: turned by `angle` (radians, counter-clockwise as the
// player sees it) and scaled by `scale` about `pivot`. Cheaper than a shape-by-shape rotation,
// and it turns whatever was drawn, text included.
void TransformSince(ImDrawList& dl, int start, ImVec2 pivot, float angle, float scale) {
    const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    for (int i = start; i < dl.VtxBuffer.Size; ++i) {
        ImVec2& p = dl.VtxBuffer.Data[i].pos;
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        // Screen y points down, so a counter-clockwise turn is a negative one in screen maths.
        p = ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    }
}

// A solid fan from the centre: no anti-aliased fringes inside it, so see-through pies have no seams.
void Fan(ImDrawList& dl, ImVec2 c, const ImVec2* rim, int n, ImU32 col) {
    if (n < 2) return;
    dl.PrimReserve((n - 1) * 3, n + 1);
    const ImVec2 uv = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    dl.PrimWriteVtx(c, uv, col);
    for (int i = 0; i < n; ++i) dl.PrimWriteVtx(rim[i], uv, col);
    for (int i = 0; i < n - 1; ++i) {
        dl.PrimWriteIdx(base);
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
}

// A pie of `fill` of a turn, from twelve o'clock clockwise, cut to the rectangle or to the
// circle inside it.
void Pie(ImDrawList& dl, ImVec2 min, ImVec2 max, float fill, bool round, ImU32 col) {
    constexpr int kMaxPoints = 100;
    ImVec2 pts[kMaxPoints];
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float hw = (max.x - min.x) * 0.5f, hh = (max.y - min.y) * 0.5f, radius = std::min(hw, hh);
    const float sweep = fill * 2.0f * kPi;
    auto at = [&](float a) {
        const float dx = std::sin(a), dy = -std::cos(a);
        if (round) return ImVec2(c.x + dx * radius, c.y + dy * radius);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : FLT_MAX;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : FLT_MAX;
        const float t = std::min(tx, ty);
        return ImVec2(c.x + dx * t, c.y + dy * t);
    };
    int n = 0;
    if (round) {
        const int steps = std::clamp(static_cast<int>(std::ceil(sweep / (4.0f * kPi / 180.0f))), 2, kMaxPoints - 1);
        for (int i = 0; i <= steps; ++i) pts[n++] = at(sweep * static_cast<float>(i) / static_cast<float>(steps));
    } else {
        // The rectangle's edges are straight: only the corners inside the sweep need points.
        const float corner = std::atan2(hw, hh);
        const float corners[4] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
        pts[n++] = at(0.0f);
        for (float a : corners)
            if (a < sweep) pts[n++] = at(a);
        pts[n++] = at(sweep);
    }
    Fan(dl, c, pts, n, col);
}

bool RoundShape(const std::string& key) {
    return IsRoundSprite(key);
}

void Plain(ImDrawList& dl, ImVec2 min, ImVec2 max, ImU32 col) {
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0.0f || h <= 0.0f) return;
    dl.AddRectFilled(min, max, col, std::min(std::min(w, h) * 0.15f, 8.0f));
}

// The keyboard focus: a white ring with a dark rim each side, clear of the control's edge, so it
// reads on the orange and blue buttons and on light and dark panels alike; round for a round
// control.
void FocusRing(ImDrawList& dl, const Button& button) {
    auto* rt = button.GetComponent<RectTransform>();
    if (!rt) return;
    const Canvas* canvas = rt->canvas();
    const float k = canvas ? canvas->scaleFactor() : 1.0f;
    const Rect r = rt->screenRect();
    const float gap = 6.0f * k, core = std::max(3.0f, 5.0f * k), rim = std::max(1.5f, 2.0f * k);
    const ImU32 white = ToU32({1.0f, 1.0f, 1.0f, 1.0f}), dark = ToU32({0.03f, 0.06f, 0.12f, 0.9f});
    const Graphic* g = button.targetGraphic.Get();
    if (!g) g = button.GetComponent<Graphic>();
    const auto* img = g && g->Type().IsA(Image::StaticType()) ? static_cast<const Image*>(g) : nullptr;
    if (img && img->sprite && IsRoundSprite(img->sprite->shape)) {
        const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        const float radius = std::min(r.width, r.height) * 0.5f + gap;
        dl.AddCircle(c, radius, dark, 48, core + 2.0f * rim);
        dl.AddCircle(c, radius, white, 48, core);
        return;
    }
    const ImVec2 min(r.x - gap, r.y - gap), max(r.xMax() + gap, r.yMax() + gap);
    const float rounding = std::min(std::min(r.width, r.height) * 0.15f, 8.0f) + gap;
    dl.AddRect(min, max, dark, rounding, 0, core + 2.0f * rim);
    dl.AddRect(min, max, white, rounding, 0, core);
}

// The world rotation about the view axis, counter-clockwise, in radians.
float TurnOf(const GameObject& go) {
    const Vec3 x = go.transform().rotation() * Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

}  // namespace

ImFont* UiFonts::Pick(float px) const {
    for (int i = 0; i < count; ++i)
        if (fonts[i]->FontSize >= px - 0.5f) return fonts[i];
    return count ? fonts[count - 1] : nullptr;
}

UiFonts LoadUiFonts(ImFontAtlas& atlas, const std::filesystem::path& ttf) {
    UiFonts out;
    std::error_code ec;
    // ImGui asserts on a file it cannot open, so look before asking it.
    if (std::filesystem::is_regular_file(ttf, ec)) {
        for (float size : kFontSizes) {
            ImFontConfig cfg;
            cfg.OversampleH = 1;  // glyphs snap to whole pixels, so wider sampling buys nothing
            cfg.PixelSnapH = true;
            if (ImFont* f = atlas.AddFontFromFileTTF(ttf.c_str(), size, &cfg, atlas.GetGlyphRangesDefault()))
                out.fonts[out.count++] = f;
        }
        out.dejaVu = out.count > 0;
    }
    if (out.count == 0) out.fonts[out.count++] = atlas.AddFontDefault();
    return out;
}

void UiRenderer::CollectCanvases(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) {
        canvases_.push_back(c);
        return;  // canvases inside it are part of its tree
    }
    for (auto& k : go.children()) CollectCanvases(*k);
}

void UiRenderer::Draw(ImDrawList& dl) {
    canvases_.clear();
    Engine& e = Engine::Get();
    if (Scene* s = e.activeScene())
        for (auto& r : s->roots()) CollectCanvases(*r);
    for (auto& r : e.persistentScene()->roots()) CollectCanvases(*r);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases_) DrawCanvas(dl, *c);
    // Over everything: the focused control is never covered, but a neighbour drawn later may
    // reach over its ring.
    if (const Button* focused = FocusedControl()) FocusRing(dl, *focused);
}

void UiRenderer::DrawCanvas(ImDrawList& dl, Canvas& canvas) {
    if (!canvas.isActiveAndEnabled()) return;
    if (canvas.firstDrawnFrame == 0) canvas.firstDrawnFrame = Time::frameCount();
    DrawObject(dl, canvas.gameObject(), canvas.scaleFactor(), Look{});
}

void UiRenderer::DrawObject(ImDrawList& dl, GameObject& go, float scale, Look look) {
    if (!go.activeInHierarchy()) return;
    auto* rt = go.GetComponent<RectTransform>();
    const int start = dl.VtxBuffer.Size;
    // Text grows and shrinks with the scale of its rectangle and those above, as the rest does.
    if (const Canvas* c = go.GetComponent<Canvas>(); rt && !(c && c->isRootCanvas()))
        scale *= std::fabs(go.transform().localScale().y);

    // A button's look: pressed shrinks it and everything on it, a locked one greys it all.
    const Button* button = go.GetComponent<Button>();
    if (button && !button->isActiveAndEnabled()) button = nullptr;
    const Graphic* target = nullptr;
    bool pressed = false;
    if (button) {
        target = button->targetGraphic.Get();
        if (!target) target = go.GetComponent<Graphic>();
        if (!button->interactable) look.greyed = true;
        pressed = button->interactable && button->pressed();
    }

    if (rt) {
        for (auto& comp : go.components()) {
            const TypeInfo& type = comp->Type();
            if (!type.IsA(Graphic::StaticType())) continue;
            auto& g = static_cast<const Graphic&>(*comp);
            if (!g.enabled()) continue;
            const float dim = (pressed && &g == target) ? kPressedDim : look.dim;
            const ImVec4 col = Apply(ToVec(g.color), dim, look.greyed);
            const Rect r = rt->screenRect();
            const int own = dl.VtxBuffer.Size;
            if (type.IsA(Image::StaticType()))
                DrawImage(dl, static_cast<const Image&>(g), r, col);
            else if (type.IsA(Text::StaticType()))
                DrawText(dl, static_cast<const Text&>(g), r, col, scale);
            // The needle turns about its pivot; the layout itself never rotates.
            if (dl.VtxBuffer.Size > own) {
                const float turn = TurnOf(go);
                if (std::fabs(turn) > 1e-4f) {
                    const ImVec2 pivot(r.x + rt->pivot.x * r.width, r.y + (1.0f - rt->pivot.y) * r.height);
                    TransformSince(dl, own, pivot, turn, 1.0f);
                }
            }
        }
        // A scrollbar built without pictures still shows its track and handle.
        if (auto* sb = go.GetComponent<Scrollbar>(); sb && sb->enabled()) {
            if (!go.GetComponent<Graphic>()) {
                const Rect t = sb->trackScreenRect();
                Plain(dl, {t.x, t.y}, {t.xMax(), t.yMax()}, ToU32(Apply({0.05f, 0.08f, 0.12f, 0.55f}, 1.0f, look.greyed)));
            }
            RectTransform* handle = sb->handleRect.Get();
            if (handle && !handle->gameObject().GetComponent<Graphic>() && handle->gameObject().activeInHierarchy()) {
                const Rect h = sb->handleScreenRect();
                Plain(dl, {h.x, h.y}, {h.xMax(), h.yMax()}, ToU32(Apply({0.9f, 0.92f, 0.95f, 0.9f}, 1.0f, look.greyed)));
            }
        }
    }

    const Mask* mask = rt ? go.GetComponent<Mask>() : nullptr;
    const bool clip = mask && mask->enabled();
    if (clip) {
        const Rect r = rt->screenRect();
        dl.PushClipRect({r.x, r.y}, {r.xMax(), r.yMax()}, true);
    }
    for (auto& k : go.children()) DrawObject(dl, *k, scale, look);
    if (clip) dl.PopClipRect();

    if (pressed && rt && dl.VtxBuffer.Size > start) {
        const Rect r = rt->screenRect();
        TransformSince(dl, start, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 0.0f, kPressedShrink);
    }
}

void UiRenderer::DrawImage(ImDrawList& dl, const Image& img, const Rect& r, ImVec4 col) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Sprite* sprite = img.sprite;
    if (sprite) col = Mul(col, ToVec(sprite->tint));
    if (col.w <= 0.0f) return;
    ImVec2 min(r.x, r.y), max(r.xMax(), r.yMax());
    if (sprite && img.preserveAspect) {
        // Letterboxed: the sprite's own proportions, centred.
        const float w = std::min(r.width, r.height * sprite->aspect), h = w / sprite->aspect;
        min = ImVec2(r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f);
        max = ImVec2(min.x + w, min.y + h);
    }
    static const std::string kNone;
    const std::string& key = sprite ? sprite->shape : kNone;

    float fill = 1.0f;
    FillMethod method = FillMethod::None;
    if (img.type == ImageType::Filled && img.fillMethod != FillMethod::None) {
        fill = img.fillAmount();
        method = img.fillMethod;
    }
    if (fill <= 0.0f) return;
    if (fill >= 1.0f || method == FillMethod::None) {
        DrawVectorSprite(dl, key, min, max, col);
        return;
    }
    if (method == FillMethod::Radial360) {
        Pie(dl, min, max, fill, RoundShape(key), ToU32(col));
        return;
    }
    // Horizontal fills from the left, vertical from the bottom, as gauges do.
    ImVec2 cmin = min, cmax = max;
    if (method == FillMethod::Horizontal)
        cmax.x = min.x + (max.x - min.x) * fill;
    else
        cmin.y = max.y - (max.y - min.y) * fill;
    if (key.empty()) {
        Plain(dl, cmin, cmax, ToU32(col));
        return;
    }
    dl.PushClipRect(cmin, cmax, true);
    DrawVectorSprite(dl, key, min, max, col);
    dl.PopClipRect();
}

void UiRenderer::DrawText(ImDrawList& dl, const Text& t, const Rect& r, ImVec4 col, float scale) {
    if (t.text.empty() || col.w <= 0.0f) return;
    const float px = static_cast<float>(t.fontSize) * scale;
    if (px <= 0.0f) return;
    ImFont* font = fonts_.count ? fonts_.Pick(px) : ImGui::GetFont();
    if (!font) return;
    const float glyphScale = px / font->FontSize;
    const float wrap = std::max(r.width, 1.0f);
    const char* const begin = t.text.data();
    const char* const end = begin + t.text.size();

    // Walks the lines the rectangle's width wraps the text into; no copies of the string.
    auto nextLine = [&](const char* s, const char*& lineEnd) {
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        const char* hard = nl ? nl : end;
        lineEnd = font->CalcWordWrapPositionA(glyphScale, s, hard, wrap);
        if (lineEnd == s && s < hard) ++lineEnd;  // a word wider than the box still moves on
        const char* next = lineEnd;
        if (next == hard && nl) ++next;
        else
            while (next < end && (*next == ' ' || *next == '\t')) ++next;  // a wrapped line starts at its word
        return next;
    };

    int lines = 0;
    for (const char* s = begin; s < end;) {
        const char* e;
        s = nextLine(s, e);
        ++lines;
    }
    if (end[-1] == '\n') ++lines;

    const int a = static_cast<int>(t.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float blockH = px * static_cast<float>(lines);
    float y = r.y;
    if (row == 1) y = r.y + (r.height - blockH) * 0.5f;
    if (row == 2) y = r.yMax() - blockH;

    const ImU32 fillCol = ToU32(col);
    const ImU32 rim = ToU32({0.04f, 0.05f, 0.08f, col.w * 0.85f});
    const float off = std::max(1.0f, std::round(px * 0.05f));
    for (const char* s = begin; s < end;) {
        const char* e;
        const char* next = nextLine(s, e);
        const char* shown = e;
        while (shown > s && (shown[-1] == ' ' || shown[-1] == '\n' || shown[-1] == '\r')) --shown;
        if (shown > s) {
            const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, s, shown).x;
            float x = r.x;
            if (column == 1) x = r.x + (r.width - w) * 0.5f;
            if (column == 2) x = r.xMax() - w;
            const ImVec2 at(std::floor(x), std::floor(y));
            // The four diagonal copies already reach past every edge of a stroke; the four
            // straight ones only added see-through fill (all of it shaded by a software rasteriser).
            if (t.outline)
                for (float dy : {-off, off})
                    for (float dx : {-off, off}) dl.AddText(font, px, ImVec2(at.x + dx, at.y + dy), rim, s, shown);
            dl.AddText(font, px, at, fillCol, s, shown);
        }
        y += px;
        s = next;
    }
}

}  // namespace fw::ui
