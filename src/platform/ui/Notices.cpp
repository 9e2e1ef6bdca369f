/*
 * Keeps timed lines of text in one shared list and draws them as a stack of boxes, while a second
 * list logs the same lines for TakeShown. Ended lines are dropped whenever a notice is shown, read
 * or drawn, so nothing has to tick them.
 */
#include "platform/ui/Notices.h"

#include <algorithm>
#include <cfloat>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace fw::ui {
namespace {

struct Notice {
    std::string text;
    double until = 0.0;  // unscaled time at which it goes, in seconds
};

std::vector<Notice>& All() {
    static std::vector<Notice> notices;
    return notices;
}

std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

void DropEnded() {
    const double now = Time::unscaledTimeAsDouble();
    // A lasting notice has an end time of infinity, which is never <= now, so only Clear removes
    // it.
    std::erase_if(All(), [now](const Notice& n) { return n.until <= now; });
}

// Sizes at a 720-pixel-high screen, scaled with the screen like the interface.
constexpr float kTextPx = 22.0f;
constexpr float kMargin = 14.0f;
constexpr float kPadding = 8.0f;

}  // namespace

void Notices::Show(std::string text, double seconds) {
    DropEnded();
    // The log takes its copy first, because the next line moves the text away.
    Shown().push_back(text);
    All().push_back({std::move(text), Time::unscaledTimeAsDouble() + seconds});
}

std::vector<std::string> Notices::Current() {
    DropEnded();
    std::vector<std::string> out;
    for (const Notice& n : All()) out.push_back(n.text);
    return out;
}

// Leaves the log empty, so each line is handed out once; Clear does not touch this log.
std::vector<std::string> Notices::TakeShown() { return std::exchange(Shown(), {}); }

void Notices::Clear() { All().clear(); }

void DrawNotices(ImDrawList& dl, const UiFonts& fonts) {
    DropEnded();
    if (All().empty()) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The tighter of the two ratios wins: 1920x1080 gives 1.5 and 33-pixel text, while small
    // screens stop at 12 pixels.
    const float scale = std::min(w / 1280.0f, h / 720.0f);
    const float px = std::max(12.0f, kTextPx * scale), pad = kPadding * scale;
    ImFont* font = fonts.Pick(px);
    if (!font) font = ImGui::GetFont();
    // Long lines wrap within most of the screen's width rather than run off its edges.
    const float wrap = w * 0.9f - 2.0f * pad;
    float y = kMargin * scale;
    for (const Notice& n : All()) {
        const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, wrap, n.text.c_str());
        const ImVec2 at((w - size.x) * 0.5f, y + pad);
        dl.AddRectFilled(ImVec2(at.x - pad, y), ImVec2(at.x + size.x + pad, at.y + size.y + pad),
                         IM_COL32(15, 15, 20, 200), pad);
        dl.AddText(font, px, at, IM_COL32(255, 214, 90, 255), n.text.c_str(), nullptr, wrap);
        // The next box starts half a padding below this one's bottom edge.
        y = at.y + size.y + pad + pad * 0.5f;
    }
}

}  // namespace fw::ui
