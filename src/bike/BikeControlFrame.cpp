// BikeControl's frame step: crank, pedals, feet, handlebar, lean and wheelie, and the upright
// correction of the body, once per drawn frame.
#include <algorithm>

#include "bike/BikeControl.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"

void BikeControl::Update() {
    const float df = fw::Time::deltaTime();

    // Crank, pedals and the feet that follow them. The crank turns by a fixed amount per frame.
    if (grounded && pipe) pipe->transform().Rotate({speed / 5.0f, 0.0f, 0.0f});
    if (leftPedal) leftPedal->transform().SetRotation(leftPedalRotation);
    if (rightPedal) rightPedal->transform().SetRotation(rightPedalRotation);
    if (leftFootIK && leftFootIKPedal) leftFootIK->transform().SetPosition(leftFootIKPedal->transform().position());
    if (rightFootIK && rightFootIKPedal)
        rightFootIK->transform().SetPosition(rightFootIKPedal->transform().position());

    // Manual gears from the keyboard.
    if (activeControl && !bikeSetting.automaticGear) {
        if (fw::Input::GetKeyDown("PageUp")) ShiftUp();
        if (fw::Input::GetKeyDown("PageDown")) ShiftDown();
    }

    // Handlebar and lean; the lean grows with speed up to 100.
    steer2 = fw::mathf::LerpAngle(steer2, -(steer * bikeSetting.maxSteerAngle), df * 10.0f);
    MotorRotation = fw::mathf::LerpAngle(MotorRotation,
                                         steer2 * bikeSetting.maxTurn * std::clamp(speed / 100.0f, 0.0f, 1.0f),
                                         df * 5.0f);
    if (bikeSetting.bikeSteer && !wheels.empty() && wheels[0].collider)
        bikeSetting.bikeSteer->transform().SetLocalRotation(SteerRotation *
                                                            fw::Euler(0.0f, wheels[0].collider->steerAngle, 0.0f));

    fw::GameObject* body = bikeSetting.MainBody.Get();
    if (crash) {
        if (body) body->transform().SetLocalRotation(fw::kIdentity);
        Wheelie = 0.0f;
        return;
    }

    const float z = transform().eulerAngles().z;
    flipRotate = (z > 90.0f && z < 270.0f) ? 180.0f : 0.0f;

    Wheelie = std::clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
    if (shifting)
        Wheelie += bikeSetting.speedWheelie * df / (speed / 50.0f);  // shifting implies speed > 20
    else
        Wheelie = fw::mathf::MoveTowards(Wheelie, 0.0f, 2.0f * bikeSetting.speedWheelie * df * 1.3f);

    // Hold the body at zero roll (180 upside down); the visible frame shows the lean and wheelie.
    const float r = transform().localEulerAngles().z;
    deltaRotation1 = fw::Euler(-Wheelie, 0.0f, flipRotate - r + MotorRotation);
    deltaRotation2 = fw::Euler(0.0f, 0.0f, flipRotate - r);
    if (myRigidbody) myRigidbody->MoveRotation(myRigidbody->rotation() * deltaRotation2);
    if (body) body->transform().SetLocalRotation(deltaRotation1);
}
