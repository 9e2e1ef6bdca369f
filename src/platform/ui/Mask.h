#pragma once
// Mask: while enabled, the object's children draw only inside its rectangle (a shine sweeping
// over a button stays on the button).
#include "platform/core/Component.h"

namespace fw {

class Mask : public Behaviour {
    FW_COMPONENT(Mask, Behaviour)
};

}  // namespace fw
