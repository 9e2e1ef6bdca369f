#pragma once
// move: drifts its object along its own forward axis at 1 unit a second (clouds on the wind).
// Kept out of other headers: a class of this name hides std::move from unqualified calls.
#include "platform/core/Component.h"

class move : public fw::Behaviour {
    FW_COMPONENT(move, fw::Behaviour)

    void Update() override;
};
