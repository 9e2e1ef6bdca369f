#pragma once
// objfalse1: an object the designer sees while laying out a scene and the player never does;
// it hides before its first frame is drawn.
#include "platform/core/Component.h"

class objfalse1 : public fw::Behaviour {
    FW_COMPONENT(objfalse1, fw::Behaviour)

    void Start() override;
    /// Hides this object.
    void Time();
};
