#pragma once
// Draws every active TextMesh as text at its place in the world, seen from the main camera,
// under the interface.
#include <imgui.h>

#include "platform/ui/UiRenderer.h"

namespace fw::ui {

void DrawWorldLabels(ImDrawList& dl, const UiFonts& fonts);

}  // namespace fw::ui
