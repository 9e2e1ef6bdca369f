#include "platform/ui/WorldLabels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fw::ui {
namespace {

// A label never grows past this share of the screen's shorter side, however close it comes.
constexpr float kMaxLineOfShorterSide = 1.0f / 12.0f;
// Closer than kFadeOut line heights a label is gone; from kFadeIn on it shows fully. A sign the
// camera is about to pass through would otherwise fill the view.
constexpr float kFadeOut = 3.0f, kFadeIn = 6.0f;
constexpr float kMinPixels = 4.0f;  // smaller than this nobody reads it

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

struct Box {
    float x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

/// The parts of `pieces` that `cover` leaves showing, as at most four boxes per piece.
void Subtract(std::vector<Box>& pieces, const Box& cover) {
    static std::vector<Box> out;  // kept between calls, so a frame allocates nothing once warm
    out.clear();
    for (const Box& p : pieces) {
        const Box cut{std::max(p.x0, cover.x0), std::max(p.y0, cover.y0), std::min(p.x1, cover.x1),
                      std::min(p.y1, cover.y1)};
        if (cut.Empty()) {
            out.push_back(p);
            continue;
        }
        for (const Box& b : {Box{p.x0, p.y0, p.x1, cut.y0}, Box{p.x0, cut.y1, p.x1, p.y1},
                             Box{p.x0, cut.y0, cut.x0, cut.y1}, Box{cut.x1, cut.y0, p.x1, cut.y1}})
            if (!b.Empty()) out.push_back(b);
    }
    pieces.swap(out);
}

/// Screen boxes of every interface image now drawn: labels are in the world, so the HUD covers
/// them even where its graphics are translucent.
void CollectCovers(GameObject& go, std::vector<Box>& covers) {
    auto* img = go.GetComponent<Image>();
    if (!img || !img->enabled() || img->color.a <= 0.0f) return;
    auto* rt = go.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->enabled()) return;
    const Rect r = rt->screenRect();
    if (r.width > 0.0f && r.height > 0.0f) covers.push_back({r.x, r.y, r.xMax(), r.yMax()});
}

}  // namespace

void DrawWorldLabels(ImDrawList& dl, const UiFonts& fonts) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const glm::mat4 viewProj = cam->projectionMatrix(w / h) * cam->viewMatrix();
    const float pixelsPerMetreAtOne = h / (2.0f * std::tan(cam->fieldOfView * 0.5f * mathf::kDeg2Rad));
    const float maxPixels = std::min(w, h) * kMaxLineOfShorterSide;
    const Vec3 eye = cam->transform().position();

    static std::vector<TextMesh*> labels;
    static std::vector<Box> covers, shown;
    labels.clear();
    covers.clear();
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return true;
        if (auto* label = go.GetComponent<TextMesh>(); label && label->enabled() && !label->text.empty())
            labels.push_back(label);
        CollectCovers(go, covers);
        return true;
    });

    for (TextMesh* label : labels) {
        const Vec3 at3 = label->transform().position();
        const glm::vec4 clip = viewProj * glm::vec4(at3, 1.0f);
        if (clip.w <= 0.05f) continue;  // behind the camera
        const float line = std::max(label->characterSize, 1e-3f);
        const float fade = mathf::InverseLerp(kFadeOut * line, kFadeIn * line, glm::length(at3 - eye));
        const float alpha = label->color.a * fade * fade * (3.0f - 2.0f * fade);  // eased in
        if (alpha <= 0.004f) continue;
        const float px = std::min(label->characterSize * pixelsPerMetreAtOne / clip.w, maxPixels);
        if (px < kMinPixels) continue;

        const ImVec2 at((clip.x / clip.w * 0.5f + 0.5f) * w, (0.5f - clip.y / clip.w * 0.5f) * h);
        ImFont* font = fonts.Pick(px);
        if (!font) font = ImGui::GetFont();
        const char* text = label->text.c_str();
        const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0.0f, text);
        const ImVec2 origin(at.x - size.x * 0.5f, at.y - size.y * 0.5f);
        const float o = label->outline ? std::max(1.0f, px / 18.0f) : 0.0f;

        shown.assign(1, {origin.x - o, origin.y - o, origin.x + size.x + o, origin.y + size.y + o});
        for (const Box& c : covers) Subtract(shown, c);
        if (shown.empty()) continue;

        Color fill = label->color;
        fill.a = alpha;
        const ImU32 rim = ToU32({0.0f, 0.0f, 0.0f, 0.75f * alpha});
        for (const Box& b : shown) {
            dl.PushClipRect(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), true);
            if (label->outline)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (dx || dy) dl.AddText(font, px, ImVec2(origin.x + dx * o, origin.y + dy * o), rim, text);
            dl.AddText(font, px, origin, ToU32(fill), text);
            dl.PopClipRect();
        }
    }
}

}  // namespace fw::ui
