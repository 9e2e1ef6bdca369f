#pragma once
// objfalse: a notice that hides itself `time` seconds after it first shows.
#include "platform/core/Component.h"

class objfalse : public fw::Behaviour {
    FW_COMPONENT(objfalse, fw::Behaviour)

    int time = 0;  ///< s (whole seconds) from the start to hiding

    void Start() override;
    /// Hides this object; the timed call of Start.
    void Time();
};
