#pragma once
// VectorSpriteRegistry: every sprite the interface shows is drawn from shapes in code, looked up by
// its shape key and fitted to the image's rectangle. There are no picture files to ship; the
// game registers the drawings of its keys.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace fw::ui {

/// Draws a sprite filling [min, max] (screen pixels), every colour of it multiplied by `tint`.
using VectorSpriteDrawing = std::function<void(ImDrawList& dl, ImVec2 min, ImVec2 max, ImVec4 tint)>;

/// The outline a partly filled image clips to: a radial fill of a round sprite stays a disc.
enum class SpriteOutline { Rectangle, Round };

/// Gives `key` its drawing (replacing any earlier one).
void RegisterVectorSprite(std::string key, VectorSpriteDrawing drawing,
                          SpriteOutline outline = SpriteOutline::Rectangle);

/// Draws the shape `key` filling [min, max]. An unknown or empty key draws a plain rounded
/// rectangle in the tint.
void DrawVectorSprite(ImDrawList& dl, std::string_view key, ImVec2 min, ImVec2 max, ImVec4 tint);

/// Whether `key` was registered with a round outline.
bool IsRoundSprite(std::string_view key);

/// Every key that has a drawing of its own, in name order.
std::vector<std::string> VectorSpriteKeys();

}  // namespace fw::ui
