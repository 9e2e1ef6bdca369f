/*
 * Keeps one program-wide map from shape key to drawing and outline: registration fills it, drawing
 * looks the key up on each call, and a key without a usable drawing gets a rounded rectangle.
 */
#include "platform/ui/VectorSpriteRegistry.h"

#include <algorithm>
#include <map>

namespace fw::ui {
namespace {

struct Entry {
    VectorSpriteDrawing drawing;
    SpriteOutline outline;
};

// Filled from static initialisers of the game's files: made on first use.
std::map<std::string, Entry, std::less<>>& Registry() {
    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    static std::map<std::string, Entry, std::less<>> r;
    return r;
}

}  // namespace

void RegisterVectorSprite(std::string key, VectorSpriteDrawing drawing, SpriteOutline outline) {
    Registry()[std::move(key)] = {std::move(drawing), outline};
}

void DrawVectorSprite(ImDrawList& dl, std::string_view key, ImVec2 min, ImVec2 max, ImVec4 t) {
    const float w = max.x - min.x, h = max.y - min.y;
    // An empty rectangle or a fully transparent tint ends here, before a registered drawing is
    // called.
    if (w <= 0.0f || h <= 0.0f || t.w <= 0.0f) return;
    auto it = Registry().find(key);
    if (it != Registry().end() && it->second.drawing) return it->second.drawing(dl, min, max, t);
    const ImU32 solid = ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(t.x, 0.0f, 1.0f), std::clamp(t.y, 0.0f, 1.0f), std::clamp(t.z, 0.0f, 1.0f),
               std::clamp(t.w, 0.0f, 1.0f)));
    // The corner radius is 15% of the shorter side, at most 8 pixels: a 40 by 100 box gets 6.
    dl.AddRectFilled(min, max, solid, std::min(std::min(w, h) * 0.15f, 8.0f));
}

bool IsRoundSprite(std::string_view key) {
    auto it = Registry().find(key);
    return it != Registry().end() && it->second.outline == SpriteOutline::Round;
}

std::vector<std::string> VectorSpriteKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : Registry()) keys.push_back(key);
    return keys;
}

}  // namespace fw::ui
