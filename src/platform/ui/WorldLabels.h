#pragma once
// Draws every active TextMesh as text at its place in the world, seen from the main camera,
// under the interface: no bigger than a readable share of the screen, faded out as the camera
// comes close, and left out wherever an interface image lies over it.
#include <imgui.h>

#include "platform/ui/UiRenderer.h"

namespace fw::ui {

void DrawWorldLabels(ImDrawList& dl, const UiFonts& fonts);

}  // namespace fw::ui
