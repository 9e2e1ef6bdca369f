#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Graphic.h"

namespace fw {

FW_REFLECT(Button) {
    d.Field("interactable", &Button::interactable);
    d.Field("focusFirst", &Button::focusFirst);
    d.Field("targetGraphic", &Button::targetGraphic);
    d.Property("pressed", [](const Button& b) { return b.pressed(); }, nullptr);
}

bool Button::BeginPress(int pointerId) {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (IsHeldBy(pointerId)) return true;
    holders_.push_back(pointerId);
    if (holders_.size() == 1) InvokeAll(onPress, gameObject().Path());
    return true;
}

void Button::EndPress(int pointerId, bool over) {
    auto it = std::find(holders_.begin(), holders_.end(), pointerId);
    if (it == holders_.end()) return;
    holders_.erase(it);
    const std::string source = gameObject().Path();
    if (holders_.empty()) InvokeAll(onRelease, source);
    // A release binding may have hidden or disabled the button; then it is no longer clicked.
    if (over && interactable && isActiveAndEnabled()) InvokeAll(onClick, source);
}

bool Button::IsHeldBy(int pointerId) const {
    return std::find(holders_.begin(), holders_.end(), pointerId) != holders_.end();
}

void Button::OnDisable() {
    if (holders_.empty()) return;
    holders_.clear();
    // Being torn down with the scene: the targets may already be gone.
    if (IsDestroyPending() || gameObject().IsDestroyPending()) return;
    InvokeAll(onRelease, gameObject().Path());
}

}  // namespace fw
