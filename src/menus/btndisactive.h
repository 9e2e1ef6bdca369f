#pragma once
// btndisactive: a pointing hand that shows where to tap until the player first touches the
// screen (or clicks), then goes for good.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class btndisactive : public fw::Behaviour {
    FW_COMPONENT(btndisactive, fw::Behaviour)

    fw::Ref<fw::GameObject> hand;  ///< object link: hidden on the first press
    bool once = false;             ///< flag: set by the first press; later presses do nothing

    void Update() override;
};
