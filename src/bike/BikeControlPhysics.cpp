// BikeControl's physics step: input, gearbox, engine model, torques, brakes, boost, steering,
// suspension travel and ground contact, once per fixed step.
#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/WheelSkidmarks.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "ride/GameManager.h"
#include "riders/BikeCamera.h"

namespace {

using fw::mathf::Lerp;
using fw::mathf::MoveTowards;

constexpr float kSpeedUnitsPerMetre = 2.7f;   // speed is reported in these units
constexpr float kMaxRPM = 5500.0f;
constexpr float kRevLimiterDrop = 5200.0f;
constexpr float kCoastBrake = 3000.0f;        // both wheels, nothing pressed
constexpr float kSpeedLimitBrake = 2000.0f;
constexpr float kBrakeVelocityLoss = 0.15f;   // m/s per braked wheel per step

fw::Collider* MeshCollider(const WheelComponent& w) {
    return w.wheel ? w.wheel->GetComponent<fw::Collider>() : nullptr;
}

}  // namespace

void BikeControl::FixedUpdate() {
    const float dt = fw::Time::deltaTime();
    fw::Rigidbody* rb = myRigidbody.Get();
    if (!rb || wheels.size() != 2) return;

    // 1. Speed and body set-up.
    speed = kSpeedUnitsPerMetre * fw::vec::Magnitude(rb->velocity());
    if (crash) {
        rb->constraints = fw::NoConstraints;
        rb->centerOfMass = {0.0f, 0.0f, 0.0f};
    } else {
        rb->constraints = fw::FreezeRotationZ;
        rb->centerOfMass = bikeSetting.shiftCentre;
    }

    // 2-4. Input, automatic gearbox, reverse latch. Scripts and saves write the gear and the
    // gear table: a gear outside the table is taken as the nearest one in it.
    ReadInput();
    if (bikeSetting.automaticGear) RunAutomaticGearbox();
    currentGear = std::clamp(currentGear, 0, std::max(GearCount() - 1, 0));
    if (speed < 1.0f) Backward = true;
    if (currentGear == 0 && Backward) {
        if (speed < -10.0f * GearRatio(0)) accel = -accel;
    } else {
        Backward = false;
    }

    // 5. The wheel speed the throttle asks for.
    wantedRPM = 0.1f * (kMaxRPM * accel) + 0.9f * wantedRPM;

    // 6. First pass over the wheels.
    float rpmSum = 0.0f;
    int driven = 0;
    FirstWheelPass(wheels[0], false, dt, rpmSum, driven);
    FirstWheelPass(wheels[1], true, dt, rpmSum, driven);

    // 7. Engine speed and drive torque.
    if (driven >= 2) rpmSum /= static_cast<float>(driven);
    const float ratio = GearRatio(currentGear);
    motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(rpmSum * ratio);
    if (motorRPM > kMaxRPM) motorRPM = kRevLimiterDrop;
    const int bands = static_cast<int>(efficiencyTable.size());
    // Clamped as a float first: a zero or negative band width, or a NaN, must not reach the cast.
    const float bandAt = efficiencyTableStep > 0.0f ? motorRPM / efficiencyTableStep : 0.0f;
    const int band = static_cast<int>(std::clamp(std::isnan(bandAt) ? 0.0f : bandAt, 0.0f,
                                                 static_cast<float>(std::max(bands - 1, 0))));
    const float torque = bands > 0 ? curTorque * ratio * efficiencyTable[band] : 0.0f;

    // 8. Second pass: motor and steering.
    bikeSetting.maxSteerAngle = SteerBand(speed);
    SecondWheelPass(wheels[0], torque);
    SecondWheelPass(wheels[1], torque);
}

void BikeControl::ReadInput() {
    if (!activeControl) {
        steer = 0.0f;
        accel = 0.0f;
        shift = false;
        brake = false;
    } else if (controlMode == ControlMode::touch) {
        accel = accelFwd != 0.0f ? accelFwd : accelBack;
        steer = MoveTowards(steer, steerAmount, 0.07f);
    } else {
        shift = false;
        accel = 0.0f;
        brake = false;
        if (crash) {
            steer = 0.0f;
        } else {
            steer = MoveTowards(steer, fw::Input::GetAxis("Horizontal"), 0.1f);
            accel = fw::Input::GetAxis("Vertical");
            brake = fw::Input::GetButton("Jump");
            shift = fw::Input::GetKey("LeftShift") || fw::Input::GetKey("RightShift");
            bikeSetting.shiftCentre = accel > 0.0f ? shiftCenterAccel : shiftCenterBreak;
        }
    }
}

void BikeControl::RunAutomaticGearbox() {
    if (currentGear == 1 && accel < 0.0f) {
        if (speed < 1.0f) ShiftDown();
    } else if (currentGear == 0 && accel > 0.0f) {
        if (speed < 5.0f) ShiftUp();
    } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) {
        ShiftUp();
    } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
        ShiftDown();
    }
}

void BikeControl::FirstWheelPass(WheelComponent& w, bool isBack, float dt, float& rpmSum, int& driven) {
    fw::WheelCollider* c = w.collider.Get();
    fw::Rigidbody* rb = myRigidbody.Get();
    if (!c) return;

    // Engine feedback from the driven wheel.
    if (w.drive) {
        if (NeutralGear)
            rpmSum += 2.0f * bikeSetting.idleRPM * accel;
        else if (brake && currentGear <= 1)
            rpmSum += accel * bikeSetting.idleRPM;
        else
            rpmSum += c->rpm();
        ++driven;
    }

    // A crashed bicycle tumbles on its wheel meshes' own colliders.
    c->SetEnabled(!crash);
    if (fw::Collider* mesh = MeshCollider(w)) mesh->SetEnabled(crash);

    // Brakes.
    if (!brake && accel >= 0.0f) {
        c->brakeTorque = accel == 0.0f ? kCoastBrake : 0.0f;
        slip = Lerp(slip, 1.0f, 0.02f);
        w_rotate = w.rotation;
    } else if (accel < 0.0f || isBack) {
        if (brake && accel > 0.0f)
            slip = Lerp(slip, bikeSetting.slipBrake, accel * 0.01f);
        else
            slip = Lerp(slip, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
        wantedRPM = 0.0f;
        c->brakeTorque = bikeSetting.brakePower;
        w.rotation = w_rotate;
        rb->SetVelocity(fw::vec::MoveTowards(rb->velocity(), fw::vec::kZero, kBrakeVelocityLoss));
    }

    // Back-wheel grip: a skid factor above 1 lets it slide.
    if (isBack) {
        const float grip = bikeSetting.stiffness / std::max(slip, 1e-3f);  // slip starts at 0
        c->forwardFriction.stiffness = grip;
        c->sidewaysFriction.stiffness = grip;
    }

    Boost(dt);

    // Spin the visible wheel with its collider.
    w.rotation = fw::mathf::Repeat(w.rotation + dt * c->rpm() * 360.0f / 60.0f, 360.0f);
    if (w.wheel) w.wheel->transform().SetLocalRotation(fw::Euler(w.rotation, 0.0f, 0.0f));

    Suspension(w, isBack);
}

// Runs once per wheel, so a held boost drains 20 per second and refills 10 per second.
void BikeControl::Boost(float dt) {
    const bool boosting = shift && currentGear >= 2 && speed > 20.0f && shifmotor;
    // The chase camera widens while boosting; without a ride (the test course) there is none.
    BikeCamera* camera = GameManager::instance ? GameManager::instance->bikeCamera.Get() : nullptr;
    if (boosting) {
        shifting = true;
        if (camera) camera->targetFov = Lerp(camera->targetFov, 100.0f, 0.02f);
        if (powerShift == 0.0f) shifmotor = false;
        powerShift = MoveTowards(powerShift, 0.0f, 10.0f * dt);
        curTorque = powerShift > 0.0f ? bikeSetting.shiftPower : bikeSetting.bikePower;
        for (auto& p : bikeParticles.shiftParticles)
            if (p && !p->isPlaying()) p->Play();
    } else {
        shifting = false;
        if (camera) camera->targetFov = Lerp(camera->targetFov, 60.0f, 0.02f);
        if (powerShift > 20.0f) shifmotor = true;
        powerShift = MoveTowards(powerShift, 100.0f, 5.0f * dt);
        curTorque = bikeSetting.bikePower;
        for (auto& p : bikeParticles.shiftParticles)
            if (p && p->isPlaying()) p->Stop();
    }
}

void BikeControl::Suspension(WheelComponent& w, bool isBack) {
    fw::WheelCollider* c = w.collider.Get();
    fw::Rigidbody* rb = myRigidbody.Get();
    const float travel = bikeWheels.setting.Distance;
    fw::Vec3 p = w.axle ? w.axle->transform().localPosition() : fw::Vec3(0.0f);
    float y;
    fw::WheelHit hit;
    if (c->GetGroundHit(hit) && (isBack || Wheelie == 0.0f)) {
        const fw::Vec3 wheelPos = w.wheel ? w.wheel->transform().position() : c->transform().position();
        const float h = fw::vec::Dot(wheelPos - hit.point, transform().up());
        y = std::clamp(p.y - (h - c->radius), w.startPos.y - travel, w.startPos.y + travel);
        rb->angularDrag = crash ? 0.0f : 10.0f;
        grounded = true;
        if (auto* marks = c->GetComponent<WheelSkidmarks>()) marks->SetEnabled(true);
    } else {
        grounded = false;
        if (auto* marks = c->GetComponent<WheelSkidmarks>()) marks->SetEnabled(false);
        y = w.startPos.y - travel;
        auto down = [](const WheelComponent& other) { return other.collider && other.collider->isGrounded(); };
        if (!down(wheels[0]) && !down(wheels[1])) {
            rb->centerOfMass = {0.0f, 0.2f, 0.0f};
            rb->angularDrag = 10.0f;
            rb->AddForce({0.0f, AirPush(rb->mass), 0.0f});
        }
    }
    if (w.axle) w.axle->transform().SetLocalPosition({p.x, y, p.z});
}

void BikeControl::SecondWheelPass(WheelComponent& w, float torque) {
    fw::WheelCollider* c = w.collider.Get();
    if (!c) return;
    if (w.drive) {
        if (std::fabs(c->rpm()) > std::fabs(wantedRPM)) {
            c->motorTorque = 0.0f;  // already turning faster than the throttle asks
        } else {
            const float previous = c->motorTorque;
            if (brake || accel == 0.0f || NeutralGear) {
                c->motorTorque = 0.0f;
            } else if ((speed < bikeSetting.LimitForwardSpeed && currentGear > 0) ||
                       (speed < bikeSetting.LimitBackwardSpeed && currentGear == 0)) {
                c->motorTorque = torque + 0.9f * previous;  // builds toward 10 x torque
            } else {
                c->motorTorque = 0.0f;
                c->brakeTorque = kSpeedLimitBrake;
            }
        }
    }
    c->steerAngle = SteerAngle(steer, w.maxSteer, speed);
}
