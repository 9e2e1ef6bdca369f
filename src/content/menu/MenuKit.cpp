/*
 * Wraps the platform's UI builders so that the menu's screens get sprites, buttons, highlight
 * rings and plain pages in shared colours. Callers pass a parent and receive the built object,
 * except for the ring, which is only attached to its button. Rings and pages start inactive until
 * other code shows them.
 */
#include "content/menu/MenuKit.h"

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace content::menu {

using fw::ui::RectLayout;

fw::Sprite* SpriteOf(const char* name, const char* shape) { return fw::Assets::GetOrCreate<fw::Sprite>(name, shape); }

fw::GameObject* Button(fw::Transform* parent, const char* name, RectLayout rect, fw::Behaviour* target, const char* op,
                       fw::Value arg, const char* label, fw::Color color) {
    fw::GameObject* b = fw::ui::MakeButton(parent, name, rect, target, op, std::move(arg), label);
    if (auto* img = b->GetComponent<fw::Image>()) img->color = color;
    return b;
}

void AddHighlight(fw::GameObject* button) {
    fw::GameObject* ring = fw::ui::MakePanel(&button->transform(), "Highlight", RectLayout::Fill(-10, -10, -10, -10), kHighlight);
    // The ring covers the button, so it must not catch the pointer meant for it.
    ring->GetComponent<fw::Image>()->raycastTarget = false;
    // As first child it draws behind the label, and DRIVE's shine can take index 1 after it.
    ring->transform().SetAsFirstSibling();
    ring->SetActive(false);
}

fw::GameObject* Page(fw::Transform* canvas, const char* name, const char* title, const char* body) {
    fw::GameObject* panel = fw::ui::MakePanel(canvas, name, RectLayout::Fill(), kBackdrop);
    fw::Transform* t = &panel->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -60}, {900, 100}), title, 64);
    fw::ui::MakeText(t, "Body", RectLayout::At({0.5f, 0.5f}, {0, 20}, {900, 160}), body, 36);
    panel->SetActive(false);
    return panel;
}

}  // namespace content::menu
