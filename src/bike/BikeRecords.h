#pragma once
// The bicycle's tuning records, set in each bicycle's template, and the per-wheel record that
// BikeControl builds for itself.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"

enum class ControlMode : int32_t {
    simple = 1,  ///< keyboard or joystick axes, read by the physics step
    touch = 2,   ///< the on-screen controls write the input fields
};

/// The visible wheels and the carriers that move with the suspension.
struct ConnectWheel {
    FW_RECORD(ConnectWheel)
    fw::Ref<fw::GameObject> wheelFront;
    fw::Ref<fw::GameObject> wheelBack;
    fw::Ref<fw::GameObject> AxleFront;
    fw::Ref<fw::GameObject> AxleBack;
};

/// Wheel dimensions, the same for both wheels.
struct WheelSetting {
    FW_RECORD(WheelSetting)
    float Radius = 0.3f;    ///< wheel collider radius (m)
    float Weight = 1000.0f; ///< wheel collider mass (kg)
    float Distance = 0.2f;  ///< suspension travel, and the visible axle's travel each way (m)
};

struct BikeWheels {
    FW_RECORD(BikeWheels)
    ConnectWheel wheels;
    WheelSetting setting;
};

struct BikeParticles {
    FW_RECORD(BikeParticles)
    std::vector<fw::Ref<fw::ParticleSystem>> shiftParticles;  ///< played while boosting
};

struct BikeSetting {
    FW_RECORD(BikeSetting)
    fw::Ref<fw::GameObject> bikerMan;                      ///< the rider's body
    std::vector<fw::Ref<fw::GameObject>> cameraSwitchView; ///< other camera views
    fw::Ref<fw::GameObject> MainBody;                      ///< the visible frame: leans, lifts in wheelies
    fw::Ref<fw::GameObject> bikeSteer;                     ///< steering fork and handlebar
    float maxWheelie = 40.0f;       ///< degrees
    float speedWheelie = 30.0f;     ///< degrees per second
    float slipBrake = 3.0f;         ///< skid factor with the hand brake held while pedalling
    float springs = 35000.0f;       ///< suspension spring (N/m)
    float dampers = 4000.0f;        ///< suspension damper (N·s/m)
    float bikePower = 120.0f;       ///< base drive torque (N·m)
    float shiftPower = 150.0f;      ///< base drive torque while boosting (N·m)
    float brakePower = 8000.0f;     ///< brake torque (N·m)
    fw::Vec3 shiftCentre{0.0f, -0.6f, 0.0f};  ///< centre of mass (local)
    float maxSteerAngle = 30.0f;    ///< degrees; a speed band value from the first physics step on
    float maxTurn = 1.5f;           ///< lean per degree of handlebar at full speed factor
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;         ///< friction stiffness of both wheels
    bool automaticGear = true;
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};  ///< [0] reverse, then first..fifth
    float LimitBackwardSpeed = 60.0f;  ///< speed units
    float LimitForwardSpeed = 220.0f;  ///< speed units
};

struct WheelComponent {
    FW_RECORD(WheelComponent)
    fw::Ref<fw::GameObject> wheel;      ///< the visible wheel, spun about its x axis
    fw::Ref<fw::GameObject> axle;       ///< the wheel's carrier, moved along y by the suspension
    fw::Ref<fw::WheelCollider> collider;
    fw::Vec3 startPos{0.0f};            ///< the axle's rest local position
    float rotation = 0.0f;              ///< spin angle of the visible wheel, [0, 360)
    float maxSteer = 0.0f;              ///< degrees
    bool drive = false;
};
