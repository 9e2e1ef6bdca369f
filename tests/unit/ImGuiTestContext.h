#pragma once
// An ImGui context with the interface fonts baked, as the window has it, for tests that draw.
#include <imgui.h>

#include "platform/ui/UiRenderer.h"

namespace fw::test {

/// Creates the context (no ini file) and bakes the font atlas; returns the fonts it holds.
/// The caller destroys it with ImGui::DestroyContext().
inline ui::UiFonts CreateImGuiWithFonts() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ui::UiFonts fonts = ui::LoadUiFonts(*io.Fonts);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    return fonts;
}

}  // namespace fw::test
