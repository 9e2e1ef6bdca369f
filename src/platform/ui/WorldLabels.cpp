#include "platform/ui/WorldLabels.h"

#include <cfloat>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace fw::ui {
namespace {

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

void DrawWorldLabels(ImDrawList& dl, const UiFonts& fonts) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const glm::mat4 viewProj = cam->projectionMatrix(w / h) * cam->viewMatrix();
    const float pixelsPerMetreAtOne = h / (2.0f * std::tan(cam->fieldOfView * 0.5f * mathf::kDeg2Rad));
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return true;
        auto* label = go.GetComponent<TextMesh>();
        if (!label || !label->enabled() || label->text.empty()) return true;
        const glm::vec4 clip = viewProj * glm::vec4(go.transform().position(), 1.0f);
        if (clip.w <= 0.05f) return true;  // behind the camera
        const float px = label->characterSize * pixelsPerMetreAtOne / clip.w;
        if (px < 4.0f) return true;  // too far to read
        const ImVec2 at((clip.x / clip.w * 0.5f + 0.5f) * w, (0.5f - clip.y / clip.w * 0.5f) * h);
        ImFont* font = fonts.Pick(px);
        if (!font) font = ImGui::GetFont();
        const char* text = label->text.c_str();
        const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0.0f, text);
        const ImVec2 origin(at.x - size.x * 0.5f, at.y - size.y * 0.5f);
        if (label->outline) {
            const ImU32 rim = ToU32({0.0f, 0.0f, 0.0f, 0.75f * label->color.a});
            const float o = std::max(1.0f, px / 18.0f);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy) dl.AddText(font, px, ImVec2(origin.x + dx * o, origin.y + dy * o), rim, text);
        }
        dl.AddText(font, px, origin, ToU32(label->color), text);
        return true;
    });
}

}  // namespace fw::ui
