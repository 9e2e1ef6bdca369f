#pragma once
// carrotate: turns its object 2 degrees a frame about its own up axis, a showcase turntable.
#include "platform/core/Component.h"

class carrotate : public fw::Behaviour {
    FW_COMPONENT(carrotate, fw::Behaviour)

    void Update() override;
};
