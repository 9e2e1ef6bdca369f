#pragma once
// What scenario scripts need from the interface: which controls are wired to what, whether a
// control can be seen and reached, and pressing it through the same routing a finger uses.
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/math/Types.h"

namespace fw {
class Button;
class GameObject;
}  // namespace fw

namespace fw::ui {

enum class BindingKind { Click, Press, Release };
/// "onClick", "onPress", "onRelease".
const char* BindingKindName(BindingKind kind);

struct ControlBinding {
    Button* button = nullptr;
    BindingKind kind = BindingKind::Click;
    std::string targetClass;  ///< the target component's class; empty when the target is gone
    std::string operation;
    Value arg;
};

/// Every binding of every button in hierarchy order (inactive ones too, unless visibleOnly),
/// each button's click bindings first, then press, then release.
std::vector<ControlBinding> BoundControls(bool visibleOnly);

/// Active in the hierarchy, on a canvas that draws, and at least partly on the screen.
bool IsVisible(GameObject& go);
/// Whether the button is what a pointer at the centre of its rectangle would reach; `where`
/// is set to that centre either way.
bool Topmost(Button& button, Vec2& where);

/// The pointer id scripts use for this button, kept apart from the mouse and real touches.
int ScriptedPointerId(const Button& button);

/// Presses and releases at the button's centre. False, doing nothing, when the button is
/// hidden, not interactable or covered.
bool Click(Button& button);
/// Puts the button's scripted pointer down on it; false, doing nothing, as for Click.
bool Press(Button& button);
/// Lifts the button's scripted pointer at its centre. The pointer is always lifted, so a
/// scripted press never stays held; false when it was not down, or when the button is by now
/// hidden, not interactable or covered (then no click runs).
bool Release(Button& button);

}  // namespace fw::ui
