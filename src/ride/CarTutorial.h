#pragma once
// CarTutorial: on the player's bicycle, the first ride's tutorial volumes. Each one stops the
// ride and points at the control to use there; the ride is removed from bicycles on other rides.
#include <string>

#include "platform/core/Component.h"

namespace fw {
class Collider;
}

class CarTutorial : public fw::Behaviour {
    FW_COMPONENT(CarTutorial, fw::Behaviour)

    std::string Tutorial = "Tutorial";  ///< tag of tutorial volumes

    void OnTriggerEnter(fw::Collider& other) override;
};
