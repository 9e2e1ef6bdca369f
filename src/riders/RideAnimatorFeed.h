#pragma once
// RideAnimatorFeed: hands the rider's animator the bicycle's state each frame, "speed" (signed:
// negative riding backwards in reverse), "right" (the steering, leaned only at pace on the
// ground) and "grounded" (held 0.2 s past a take-off so a bump is no jump). A stand-in for the
// rider's full animation component, which also pins the limbs and crashes the rider.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BikeControl;
namespace fw {
class Animator;
}

class RideAnimatorFeed : public fw::Behaviour {
    FW_COMPONENT(RideAnimatorFeed, fw::Behaviour)

    fw::Ref<BikeControl> bike;        ///< the bicycle whose state is fed
    fw::Ref<fw::Animator> animator;   ///< the rider's animator; taken from its own object at start

    void Start() override;
    void Update() override;

private:
    float steer_ = 0.0f;         // -1..1, sent as "right"
    float groundedTime_ = 0.0f;  // counts down from 2 at 10 a second once airborne
    bool grounded_ = true;       // sent as "grounded"
};
