/*
 * Builds interface objects in layers: MakeRect creates the object and applies its layout,
 * MakePanel adds an Image to that, and MakeButton and MakeScrollbar add their control to a panel.
 * Parts inside a control are parented to the control's own transform. Each builder returns the
 * outermost object it made, so the caller can adjust it further.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace fw::ui {

RectLayout RectLayout::At(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, anchor, position, size};
}

// Fill(10, 20, 30, 40) gives position (-10, -10) and size (-40, -60), so in a 200 x 100 parent the
// box is 160 x 40, spanning x 10 to 170 and y 20 to 60.
RectLayout RectLayout::Fill(float left, float bottom, float right, float top) {
    // Stretched: the size is what the margins take away; the centre shifts by half the difference.
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(bottom + top)}};
}

void Apply(RectTransform& rt, const RectLayout& rect) {
    rt.anchorMin = rect.anchorMin;
    rt.anchorMax = rect.anchorMax;
    rt.pivot = rect.pivot;
    rt.anchoredPosition = rect.position;
    rt.sizeDelta = rect.size;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* MakeRect(Transform* parent, const std::string& name, RectLayout rect) {
    GameObject* go = GameObject::Create(name, parent);
    Apply(*go->AddComponent<RectTransform>(), rect);
    return go;
}

GameObject* MakePanel(Transform* parent, const std::string& name, RectLayout rect, Color color, Sprite* sprite) {
    GameObject* go = MakeRect(parent, name, rect);
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return go;
}

GameObject* MakeText(Transform* parent, const std::string& name, RectLayout rect, const std::string& text,
                     int fontSize, TextAlignment alignment, Color color) {
    GameObject* go = MakeRect(parent, name, rect);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    return go;
}

GameObject* MakeButton(Transform* parent, const std::string& name, RectLayout rect, Behaviour* target,
                       const std::string& operation, Value arg, const std::string& label) {
    GameObject* go = MakePanel(parent, name, rect);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = go->GetComponent<Image>();
    // Only the operation is checked here; a binding whose target is missing is still added, and
    // gets logged when the button is clicked.
    if (!operation.empty()) button->onClick.push_back({target, operation, std::move(arg)});
    // As a child of the button, the caption shrinks and greys along with it in
    // UiRenderer::DrawObject.
    if (!label.empty()) MakeText(&go->transform(), "Label", RectLayout::Fill(), label, 32, TextAlignment::MiddleCenter,
                                 Color::Black());
    return go;
}

GameObject* MakeScrollbar(Transform* parent, const std::string& name, RectLayout rect, ScrollDirection direction,
                          float size, Behaviour* target, const std::string& operation) {
    GameObject* go = MakePanel(parent, name, rect, Color::Rgb(40, 40, 40, 160));
    GameObject* handle = MakePanel(&go->transform(), "Handle", RectLayout::Fill());
    auto* bar = go->AddComponent<Scrollbar>();
    bar->handleRect = handle->GetComponent<RectTransform>();
    bar->SetDirection(direction);
    bar->SetSize(size);
    // Bound last, so nothing the setters above do can reach the target.
    if (target && !operation.empty()) bar->onValueChanged.push_back({target, operation, {}});
    return go;
}

}  // namespace fw::ui
