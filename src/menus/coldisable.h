#pragma once
// coldisable: bound to a control, it hides its own object (Set1), or shows another and then
// hides its own (Set); a start panel's box goes away the moment its control is pressed.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class coldisable : public fw::Behaviour {
    FW_COMPONENT(coldisable, fw::Behaviour)

    fw::Ref<fw::GameObject> Player;  ///< object link: shown by Set

    /// Shows `Player`, then hides this object.
    void Set();
    /// Hides this object.
    void Set1();
};
