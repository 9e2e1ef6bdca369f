/*
 * Builds the common pieces of pop-up panels from the fw::ui calls. The transform of a canvas goes
 * to DimmedBox, and the box that hands back can be the parent for ButtonRow, which makes its
 * buttons through LabelButton.
 */
#include "content/PanelKit.h"

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace content::panels {

using fw::ui::RectLayout;

fw::GameObject* ExpandedCanvas(const char* name, int sortingOrder, fw::Transform* parent) {
    fw::GameObject* canvas = fw::ui::MakeCanvas(name, sortingOrder, parent);
    canvas->GetComponent<fw::Canvas>()->scaleMode = fw::CanvasScaleMode::Expand;
    return canvas;
}

// Returns the backdrop, while `box` receives the panel inside it, where content belongs. A null
// title adds no text.
fw::GameObject* DimmedBox(fw::Transform* canvas, const char* name, fw::Vec2 size, const char* title,
                          fw::Transform*& box) {
    fw::GameObject* dim = fw::ui::MakePanel(canvas, name, RectLayout::Fill(), kDim);
    fw::GameObject* b = fw::ui::MakePanel(&dim->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, size), kPanel);
    box = &b->transform();
    if (title) fw::ui::MakeText(box, "Title", RectLayout::At({0.5f, 1}, {0, -24}, {size.x - 60, 80}), title, 56);
    return dim;
}

fw::GameObject* LabelButton(fw::Transform* parent, const char* name, RectLayout rect, fw::Behaviour* target,
                            const char* op, fw::Value arg, const char* label, fw::Color color) {
    fw::GameObject* b = fw::ui::MakeButton(parent, name, rect, target, op, std::move(arg), label);
    b->GetComponent<fw::Image>()->color = color;
    return b;
}

std::vector<fw::GameObject*> ButtonRow(fw::Transform* box, fw::Behaviour* target, const std::vector<RowButton>& buttons,
                                       fw::Vec2 size, float gap, float bottom) {
    std::vector<fw::GameObject*> made;
    const float n = static_cast<float>(buttons.size());
    // Half the row's width to the left of centre, then half a button back to the first button's
    // middle. Two buttons 200 wide with a gap of 20 make a row of 420, so they sit at -110 and
    // 110; a single button sits at 0.
    const float first = -0.5f * (n * size.x + (n - 1) * gap) + 0.5f * size.x;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = first + static_cast<float>(i) * (size.x + gap);
        made.push_back(LabelButton(box, buttons[i].name, RectLayout::At({0.5f, 0}, {x, bottom}, size), target, buttons[i].op,
                                   {}, buttons[i].label));
    }
    // In the order of `buttons`, so made[i] belongs to buttons[i]; an empty list gives an empty
    // result.
    return made;
}

fw::Sprite* Icon(const char* shape) { return fw::Assets::GetOrCreate<fw::Sprite>(shape, shape); }

}  // namespace content::panels
