#pragma once
// CarMovement: a kinematic arcade car. W, S, A and D (or the operations) drive it; every frame
// it moves its own object along its forward axis by its speed, slides it sideways while turning,
// yaws a separate body a degree at a time and spins four wheels with the speed. No physics.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ResumableRoutine.h"

class CarMovement : public fw::Behaviour {
    FW_COMPONENT(CarMovement, fw::Behaviour)

    float Speed = 0.0f;               ///< units/s: accelerating is allowed up to this
    float MySpeed = 0.0f;             ///< units/s along the forward axis; may go negative
    float AccelarationThrust = 0.0f;  ///< units/s added per accelerating frame
    float GravityForce = 0.0f;        ///< units/s²; kept for the templates, not used
    std::vector<fw::Ref<fw::GameObject>> Wheels;  ///< the four wheels, spun about their axles
    fw::Ref<fw::GameObject> Body;     ///< the body, yawed when turning
    bool IsDriving = false;           ///< set by accelerating; turning moves the car only while set
    fw::ResumableRoutine temp;        ///< the stop routine, one for the object's lifetime
    float SteerLimitLeft = 0.0f;      ///< degrees; kept for the templates (left turns count steps)
    float SteerLimitRight = 0.0f;     ///< degrees: right turns yaw the body while below this
    int TempCount = 0;                ///< one-degree left-yaw steps since A or D was released

    void Start() override;
    void Update() override;

    void Accelrate();
    void Brake();
    void TurnRight();
    void TurnLeft();

    static constexpr float kSideSlide = 5.0f;   ///< units/s the car slides sideways while turning
    static constexpr int kLeftSteps = 15;       ///< one-degree steps of one held left turn
    static constexpr float kWheelSpin = 50.0f;  ///< wheel degrees per unit travelled

private:
    fw::Routine StopCar();
    fw::Routine StraightenBody();
};
