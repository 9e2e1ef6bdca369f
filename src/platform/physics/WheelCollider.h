#pragma once
// A vehicle wheel of our own, on a child object of a body: a suspension cast down the object's
// up axis, a spring and damper, a wheel that spins under motor and brake torque, and slip-based
// grip forward and sideways. It works once per physics sub-step, as an action of the world,
// and pushes its body (and a body it stands on) with impulses at the contact.
//
// The object's up is the suspension (the cast goes down it), its right is the axle and its
// forward the heading; steerAngle turns the wheel about up, positive to the right. `center` is
// the top of travel in the object's frame; radius and travel are in metres, unscaled. Only the
// ground's push reaches the body: motor and brake torque turn the wheel, not the frame.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/physics/WheelModel.h"

namespace fw {

class Collider;
class Rigidbody;

/// Grip against slip, as a multiple of the wheel's load (see WheelModel.cpp for the units).
struct WheelFrictionCurve {
    FW_RECORD(WheelFrictionCurve)
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

struct JointSpring {
    FW_RECORD(JointSpring)
    float spring = 35000.0f;      ///< N/m
    float damper = 4500.0f;       ///< N per m/s
    float targetPosition = 0.5f;  ///< rest point as a share of the travel, 0 fully extended
};

struct WheelHit {
    Vec3 point{0.0f};        ///< where the tyre touches
    Vec3 normal{0.0f};       ///< of the ground, toward the wheel
    Vec3 forwardDir{0.0f};   ///< rolling direction on the ground, after steering
    Vec3 sidewaysDir{0.0f};  ///< the axle laid onto the ground
    float force = 0.0f;      ///< suspension force, N
    float forwardSlip = 0.0f;   ///< slip ratio, + while driving
    float sidewaysSlip = 0.0f;  ///< tan of the slip angle, + sliding along sidewaysDir
    Collider* collider = nullptr;
};

class WheelCollider : public Behaviour {
    FW_COMPONENT(WheelCollider, Behaviour)

    float radius = 0.5f;               ///< m
    float mass = 20.0f;                ///< kg, for the wheel's spin only
    float suspensionDistance = 0.3f;   ///< travel, m
    float forceAppPointDistance = 0.0f;  ///< impulses act this far up from the contact, m
    float wheelDampingRate = 0.25f;    ///< rolling damping, N m per rad/s
    Vec3 center{0.0f};                 ///< top of travel, in this object's frame
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float motorTorque = 0.0f;  ///< N m, positive drives forward
    float brakeTorque = 0.0f;  ///< N m, never negative in effect
    float steerAngle = 0.0f;   ///< degrees about the wheel's up, positive turns right

    WheelCollider();
    ~WheelCollider() override;

    /// Spin in turns per minute, positive rolling forward; a disabled wheel coasts down.
    float rpm() const;
    bool isGrounded() const;
    /// The contact of the latest sub-step; false (and `hit` untouched) when not grounded.
    bool GetGroundHit(WheelHit& hit) const;
    /// The nearest body on this object or above it.
    Rigidbody* attachedRigidbody() const;
    /// The wheel's centre where the suspension holds it now, and its turn with steering and
    /// spin: for drawing a wheel model.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// Stops the spin and lets go of the ground: for a body put down somewhere new.
    void ResetMotion();

    void OnEnable() override;
    void OnDisable() override;

private:
    class Action;
    void Step(float dt);
    float Omega() const;
    wheel::Wheel Params() const;

    std::unique_ptr<Action> action_;
    bool registered_ = false;
    const void* body_ = nullptr;  // the Bullet body it last pushed
    wheel::WheelState state_;
    double stoppedAt_ = 0.0;  // game time the wheel was last disabled
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> hitCollider_;
    float extension_ = 0.0f;  // wheel centre below the top of travel, m
    float spinDegrees_ = 0.0f;
};

}  // namespace fw
