#pragma once
// panelfalse: a panel that closes itself `time` seconds after it first shows.
#include "platform/core/Component.h"

class panelfalse : public fw::Behaviour {
    FW_COMPONENT(panelfalse, fw::Behaviour)

    int time = 0;  ///< s (whole seconds) from the start to hiding

    void Start() override;
    /// Hides this object; the timed call of Start.
    void wait();
};
