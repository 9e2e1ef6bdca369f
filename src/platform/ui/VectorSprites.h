#pragma once
// VectorSprites: every sprite the interface shows is drawn from shapes in code, looked up by
// its shape key and fitted to the image's rectangle. There are no picture files to ship.
#include <span>
#include <string_view>

#include <imgui.h>

namespace fw::ui {

/// Draws the shape `key` filling [min, max] (screen pixels), every colour of it multiplied by
/// `tint`. An unknown or empty key draws a plain rounded rectangle in the tint.
void DrawVectorSprite(ImDrawList& dl, std::string_view key, ImVec2 min, ImVec2 max, ImVec4 tint);

/// Keys drawn as round touch controls: a translucent disc behind a white glyph.
bool IsRoundControl(std::string_view key);

/// Every key that has a drawing of its own.
std::span<const char* const> VectorSpriteKeys();

}  // namespace fw::ui
