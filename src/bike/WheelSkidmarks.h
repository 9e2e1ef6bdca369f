#pragma once
// WheelSkidmarks: on a wheel collider's object. Every physics step, while the wheel slides
// sideways hard enough, it adds a section to the scene's Skidmarks, chained to its last one.
#include "bike/Skidmarks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"

class WheelSkidmarks : public fw::Behaviour {
    FW_COMPONENT(WheelSkidmarks, fw::Behaviour)

    fw::Ref<fw::GameObject> skidCaller;  ///< the vehicle: its body gives the velocity
    float startSlipValue = 0.4f;         ///< sideways slip above which the wheel marks
    fw::Ref<Skidmarks> skidmarks;
    int lastSkidmark = -1;               ///< this wheel's last section, -1 when the trail is broken
    fw::Ref<fw::WheelCollider> wheel_col;

    void Start() override;
    void FixedUpdate() override;
};
