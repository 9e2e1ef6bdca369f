#pragma once
// Button: a control pressed by a pointer. Press bindings run when the first pointer goes down
// on it, release bindings when the last one lets go (wherever it is by then), and click
// bindings for each pointer that lets go over the button after pressing it. Held controls such
// as the pedal use press and release; menu buttons use click.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiBinding.h"

namespace fw {

class Graphic;

class Button : public Behaviour {
    FW_COMPONENT(Button, Behaviour)

    /// A button that is not interactable still blocks the pointer but does nothing.
    bool interactable = true;
    /// Takes the keyboard and pad focus first when its panel comes up.
    bool focusFirst = false;
    std::vector<UiBinding> onClick;
    std::vector<UiBinding> onPress;
    std::vector<UiBinding> onRelease;
    /// The graphic that shows the pressed and disabled looks.
    Ref<Graphic> targetGraphic;

    /// Held down by at least one pointer.
    bool pressed() const { return !holders_.empty(); }

    // Called by the pointer routing.
    /// Pointer `pointerId` goes down on the button; false when it is not interactable.
    bool BeginPress(int pointerId);
    /// Pointer `pointerId` lets go; `over` says whether it is over this button then.
    void EndPress(int pointerId, bool over);
    bool IsHeldBy(int pointerId) const;

    /// Letting go of a held button when it is hidden or switched off, so a hidden pedal
    /// never stays down.
    void OnDisable() override;

private:
    std::vector<int> holders_;
};

}  // namespace fw
