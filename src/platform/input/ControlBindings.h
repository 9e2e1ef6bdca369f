#pragma once
// Keys and pad buttons that hold on-screen controls. The keyboard and the pad never drive the
// game themselves: they press the same on-screen buttons a finger would, through the
// interface's routing, so every way of playing goes down one path.
//
// A binding names a control by what it is wired to (a component class and one of its
// operations, optionally with that argument). While any of its keys is held, the first visible
// control bound that way is held down; it is let go when the last key goes up or when the
// control stops being visible. A control held by two bindings is let go when neither wants it.
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace fw {

class ControlBindings {
public:
    /// Holds the control bound to componentClass.operation (with `arg` unless it is nil) while
    /// any of `keys` is held. Unknown key names are logged and left out.
    static void Bind(std::vector<std::string> keys, std::string componentClass, std::string operation,
                     Value arg = {});
    /// Holds the negative control while Input's `axis` reads below -threshold and the positive
    /// one while it reads above +threshold (a stick, or the keys behind the axis). The arguments
    /// tell apart two controls bound to one operation (steer left and right).
    static void BindAxis(std::string axis, float threshold, std::string componentClass,
                         std::string negativeOperation, std::string positiveOperation, Value negativeArg = {},
                         Value positiveArg = {});

    /// Presses and lets go of controls to match the keys; the Input hook runs it each frame,
    /// after Input::BeginFrame.
    static void Update();
    /// Lets go of every control held here and forgets every binding.
    static void Clear();
    /// Runs Update in the Input phase (after Input's own hook) and, on the engine's Reset,
    /// forgets the held controls (the bindings stay). Safe to call again.
    static void Install();
};

}  // namespace fw
