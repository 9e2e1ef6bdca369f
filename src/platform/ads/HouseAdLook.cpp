/*
 * Builds the visible parts of a house ad from UI panels and texts. MakeHouseCanvas gives the root,
 * MakeHouseCard lays out a creative under a given parent, and MakeHouseAdMark adds the corner
 * label. The card's layout depends on which texts the creative has: none, a name alone, or a line
 * as well.
 */
#include "platform/ads/HouseAdLook.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Canvas.h"

namespace fw::ads {
namespace {

constexpr Color kPlainCard{0.16f, 0.32f, 0.55f, 1.0f};

// The creative's colour darkened, for the band behind its texts.
Color Shade(Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a}; }

}  // namespace

GameObject* MakeHouseCanvas(const std::string& name, int sortingOrder) {
    GameObject* canvas = ui::MakeCanvas(name, sortingOrder);
    canvas->GetComponent<Canvas>()->scaleMode = CanvasScaleMode::Expand;
    DontDestroyOnLoad(canvas);
    return canvas;
}

GameObject* MakeHouseCard(Transform* parent, const std::string& name, ui::RectLayout rect, const HouseCreative& creative,
                          int nameSize, const std::string& headline) {
    using ui::RectLayout;
    // With neither name nor line the creative's own colour is ignored too, and the card is
    // returned below without band or headline.
    const bool plain = creative.name.empty() && creative.line.empty();
    const Color colour = plain ? kPlainCard : creative.colour;
    GameObject* card = ui::MakePanel(parent, name, rect, colour);
    Transform* c = &card->transform();
    if (plain) return card;
    // The headline needs a line as well, because a name-only band covers the whole card and would
    // lie over it. A nameSize of 40 gives a headline of 30.
    if (!headline.empty() && !creative.line.empty())
        ui::MakeText(c, "Headline", RectLayout{{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -40}}, headline,
                     nameSize * 3 / 4);
    // The texts sit on a darker band across the card's lower half, readable on any colour; a
    // name alone (a strip) takes the whole card.
    const bool nameOnly = creative.line.empty();
    GameObject* band = ui::MakePanel(c, "Band", RectLayout{{0, 0}, {1, nameOnly ? 1.0f : 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                     Shade(colour));
    Transform* b = &band->transform();
    // With a line present the name takes the band's upper 55 percent and the line the rest. The
    // line's size is half of nameSize but at least 12: 40 gives 20, while 20 gives 12 instead of
    // 10.
    ui::MakeText(b, "Name", RectLayout{{0, nameOnly ? 0.0f : 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0}}, creative.name,
                 nameSize);
    if (!nameOnly)
        ui::MakeText(b, "Line", RectLayout{{0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}}, creative.line,
                     std::max(nameSize / 2, 12));
    return card;
}

void MakeHouseAdMark(Transform* parent, const std::string& label, int fontSize) {
    using ui::RectLayout;
    // The width grows with the label: "Ad" at size 20 gives 20 * (1.2 + 1.4) = 52 wide and 28
    // high. size() counts bytes, so a label with multi-byte characters gets a wider mark.
    const float h = fontSize * 1.4f, w = fontSize * (1.2f + 0.7f * static_cast<float>(label.size()));
    GameObject* mark = ui::MakePanel(parent, "AdMark", RectLayout::At({0, 1}, {0, 0}, {w, h}), Color{0.95f, 0.75f, 0.2f, 1.0f});
    ui::MakeText(&mark->transform(), "Label", RectLayout::Fill(), label, fontSize, TextAlignment::MiddleCenter,
                 Color{0.1f, 0.1f, 0.1f, 1.0f});
}

}  // namespace fw::ads
