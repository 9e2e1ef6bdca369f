#pragma once
// LapTriggerScript: one link of a level's lap chain of position triggers ("CPPosition"). It does
// nothing itself; each racer's VehicleInfo follows the chain from trigger to trigger.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fw {
class GameObject;
}

class LapTriggerScript : public fw::Behaviour {
    FW_COMPONENT(LapTriggerScript, fw::Behaviour)

    fw::Ref<fw::GameObject> nextTrigger;  ///< object link: the position trigger that follows this one in the lap
};
