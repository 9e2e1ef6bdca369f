#pragma once
// BikeControl: the ridden bicycle. It builds and tunes its two wheel colliders when created,
// turns the rider's input into wheel torques, gears and steering every physics step
// (BikeControlPhysics.cpp), and poses crank, pedals, handlebar, lean and wheelie every frame
// while keeping the body upright (BikeControlFrame.cpp).
#include <array>
#include <vector>

#include "bike/BikeRecords.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

class BikeControl : public fw::Behaviour {
    FW_COMPONENT(BikeControl, fw::Behaviour)

    /// m/s² per wheel, downward: while both wheels are off the ground each wheel's pass pushes the
    /// body down by this much on top of gravity, 7 m/s² (about 0.7 g) in all, so a jump stays short
    /// and lands on its wheels soon. Sized per kilogram: a fixed 5000 N, meant for a far heavier
    /// body, pulled an 85 kg bicycle down at 12 g and flattened every jump.
    static constexpr float kAirPull = 3.5f;
    /// The force (N, straight up, so negative) one wheel's pass adds in the air to a body of `mass` kg.
    static constexpr float AirPush(float mass) { return -kAirPull * mass; }

    ControlMode controlMode = ControlMode::simple;  ///< creation sets touch
    bool activeControl = false;   ///< false: all input forced to zero (rivals, cut scenes)
    BikeWheels bikeWheels;
    BikeParticles bikeParticles;
    BikeSetting bikeSetting;
    fw::Quat SteerRotation{1, 0, 0, 0};  ///< rest local rotation of the fork
    bool grounded = true;         ///< the back wheel touched the ground in the last physics step
    float MotorRotation = 0.0f;   ///< visible lean (degrees)
    bool crash = false;
    float steer = 0.0f;           ///< smoothed steering, -1 (left) .. 1
    bool brake = false;           ///< hand brake held
    float slip = 0.0f;            ///< back-wheel skid factor: grip is divided by it
    bool Backward = false;        ///< reverse-drive latch
    float steer2 = 0.0f;          ///< smoothed handlebar angle (degrees)
    float accel = 0.0f;           ///< throttle of this step, -1 .. 1
    bool shifmotor = false;       ///< boost armed
    float curTorque = 100.0f;     ///< base drive torque of this step (N·m)
    float powerShift = 100.0f;    ///< boost reserve, 0 .. 100
    bool shift = false;           ///< boost button held
    float flipRotate = 0.0f;      ///< 180 when upside down
    float speed = 0.0f;           ///< 2.7 x the body's speed in m/s
    std::vector<float> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
                                       0.7f, 0.6f, 0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
    float efficiencyTableStep = 250.0f;  ///< rpm per efficiency band
    float shiftDelay = 0.0f;      ///< scene time before which no gear change is taken
    int currentGear = 0;          ///< index into bikeSetting.gears; 0 = reverse
    bool NeutralGear = true;      ///< manual gearbox only
    float motorRPM = 0.0f;
    float wantedRPM = 0.0f;
    float w_rotate = 0.0f;        ///< wheel spin angle kept while braked (degrees)
    fw::Ref<fw::Rigidbody> myRigidbody;
    bool shifting = false;        ///< boosting in the last physics step
    float Wheelie = 0.0f;         ///< front-up pitch of the visible frame (degrees)
    fw::Quat deltaRotation1{1, 0, 0, 0};
    fw::Quat deltaRotation2{1, 0, 0, 0};
    float accelFwd = 0.0f;        ///< pedal, from the on-screen controls
    float accelBack = 0.0f;       ///< back-pedal, <= 0, from the on-screen controls
    float steerAmount = 0.0f;     ///< steering target, from the on-screen controls
    std::vector<WheelComponent> wheels;  ///< [0] front (steered), [1] back (driven)
    fw::Ref<fw::GameObject> pipe;        ///< the crank
    fw::Ref<fw::GameObject> leftPedal, rightPedal;
    fw::Ref<fw::GameObject> leftFootIK, rightFootIK;
    fw::Ref<fw::GameObject> leftFootIKPedal, rightFootIKPedal;
    fw::Quat leftPedalRotation{1, 0, 0, 0}, rightPedalRotation{1, 0, 0, 0};
    fw::Vec3 shiftCenterAccel{0.0f, 0.1f, 0.0f};
    fw::Vec3 shiftCenterBreak{0.0f, 0.5f, 0.0f};

    void Awake() override;        ///< builds and tunes the wheel colliders
    void Start() override;        ///< keeps the pedals' rest rotations
    void FixedUpdate() override;  ///< the physics step
    void Update() override;       ///< the frame step

    WheelComponent SetWheelComponent(fw::Ref<fw::GameObject> wheel, fw::Ref<fw::GameObject> axle, bool drive,
                                     float maxSteer);
    void ShiftUp();
    void ShiftDown();

    /// Steering limit (degrees) for a speed: 10, 15, 25 or 35.
    static float SteerBand(float speed);
    /// The front wheel's steer angle for a steering input, wheel limit and speed.
    static float SteerAngle(float steer, float maxSteer, float speed);

private:
    int GearCount() const { return static_cast<int>(bikeSetting.gears.size()); }
    /// The ratio of a gear, 0 (no drive) for one the table does not have.
    float GearRatio(int gear) const {
        return gear >= 0 && gear < GearCount() ? bikeSetting.gears[static_cast<size_t>(gear)] : 0.0f;
    }
    void ReadInput();
    void RunAutomaticGearbox();
    void FirstWheelPass(WheelComponent& w, bool isBack, float dt, float& rpmSum, int& driven);
    void SecondWheelPass(WheelComponent& w, float torque);
    void Boost(float dt);
    void Suspension(WheelComponent& w, bool isBack);
};
