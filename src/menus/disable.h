#pragma once
// disable: hides its object in the coin-less mode ("CoinsMode" 1 with "Mode" 2), which other
// builds write to the saved progress; this one never does, so its object normally stays.
#include "platform/core/Component.h"

class disable : public fw::Behaviour {
    FW_COMPONENT(disable, fw::Behaviour)

    void Awake() override;
};
