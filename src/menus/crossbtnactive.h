#pragma once
// crossbtnactive: a pop-up's close cross that appears a few seconds after the pop-up, so the
// player reads it before dismissing it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class crossbtnactive : public fw::Behaviour {
    FW_COMPONENT(crossbtnactive, fw::Behaviour)

    fw::Ref<fw::GameObject> cross;  ///< object link: shown after `time`
    int time = 0;                   ///< s (whole seconds) from the start to the cross

    void Start() override;
    /// Shows `cross`; the timed call of Start.
    void ShowCross();
};
