#pragma once
// Notices: short lines of text over the whole interface, in every scene, at the top centre of
// the screen, oldest first. A toast goes after a few seconds; a lasting notice stays until the
// notices are cleared. They take no input. Times are unscaled, so a paused game still shows
// and ends them.
#include <limits>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/ui/UiRenderer.h"

namespace fw::ui {

class Notices {
public:
    static constexpr double kToastSeconds = 2.0;
    static constexpr double kLasting = std::numeric_limits<double>::infinity();

    /// Shows `text` for `seconds` of unscaled time from now.
    static void Show(std::string text, double seconds = kToastSeconds);
    /// The lines on screen now, oldest first.
    static std::vector<std::string> Current();
    /// Every line shown since the last call, toasts and lasting notices alike, in order: what
    /// the player was told, whether or not it is still there.
    static std::vector<std::string> TakeShown();
    static void Clear();
};

/// Draws the current notices over everything drawn before them in `dl`.
void DrawNotices(ImDrawList& dl, const UiFonts& fonts);

}  // namespace fw::ui
