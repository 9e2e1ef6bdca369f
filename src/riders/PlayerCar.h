#pragma once
// PlayerCar: a marker a designer puts on a vehicle; nothing reads it.
#include "platform/core/Component.h"

class PlayerCar : public fw::Behaviour {
    FW_COMPONENT(PlayerCar, fw::Behaviour)

    bool isplayercar = false;  ///< set per template; not read
};
