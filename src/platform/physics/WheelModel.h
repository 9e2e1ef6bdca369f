#pragma once
// The wheel's physics with no engine and no physics world in it: the friction curve, the
// suspension, the contact frame, the tyre impulses and the wheel's spin. The wheel collider
// feeds it from the world once per physics sub-step; the tests drive it directly.
//
// Units: metres, kilograms, seconds, newtons, radians. Both slips are plain ratios (see
// WheelModel.cpp): forward slip is the slip ratio, sideways slip the tangent of the slip angle.
#include "platform/math/Types.h"

namespace fw::wheel {

/// Below this ground speed (m/s) the slips are measured against it instead of the speed, and
/// the contact starts to hold still instead of reading the curves.
inline constexpr float kLowSpeed = 0.5f;
/// Share of the holding drift taken back each sub-step.
inline constexpr float kHoldCorrection = 0.2f;
/// The rolling damping never falls below its torque at this spin (rad/s), so a wheel left
/// alone comes to rest instead of creeping forever.
inline constexpr float kDampingFloor = 1.0f;

struct FrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

/// Grip at `slip` (either sign) as a multiple of the load, with the sign of the slip: rises
/// from 0 to the extremum, eases to the asymptote, flat beyond; times stiffness.
float Friction(const FrictionCurve& curve, float slip);
/// The most grip the curve gives at any slip.
float PeakFriction(const FrictionCurve& curve);

struct Spring {
    float spring = 35000.0f;      ///< N/m
    float damper = 4500.0f;       ///< N per m/s
    float targetPosition = 0.5f;  ///< rest point as a share of the travel, from full extension
};

/// How far up its travel the wheel is pushed by ground `hitDistance` down a cast from the top
/// of travel (the cast is travel + radius long): 0 fully extended, `travel` bottomed out.
float Compression(float hitDistance, float travel, float radius);

/// The suspension's impulse (N s, along the ground normal, never pulling) for one sub-step.
/// `compressionRate` is in m/s (positive while compressing); `invMass` is the inverse mass the
/// contact sees along the normal (body plus ground body), 0 when unknown.
float SuspensionImpulse(const Spring& spring, float travel, float radius, float hitDistance,
                        float compressionRate, float invMass, float dt);

struct ContactFrame {
    Vec3 forward;   ///< rolling direction on the ground
    Vec3 sideways;  ///< the axle laid onto the ground
};
/// The contact frame on ground of unit `normal` for a wheel whose axle points along `axle`
/// (its right) and which heads along `heading`. Right-handed in these numbers:
/// forward = sideways x normal, so axle +x on ground +y heads +z.
ContactFrame MakeContactFrame(Vec3 axle, Vec3 heading, Vec3 normal);

struct Wheel {
    float radius = 0.5f;
    float mass = 20.0f;
    float dampingRate = 0.25f;  ///< rolling damping, N m per rad/s
    FrictionCurve forward;
    FrictionCurve sideways;
};
/// ½ m r², kept away from zero so a massless wheel still spins sensibly.
float Inertia(const Wheel& wheel);

struct Drive {
    float motorTorque = 0.0f;  ///< N m, positive drives forward
    float brakeTorque = 0.0f;  ///< N m, against the spin whichever way it turns
};

/// What a wheel carries from one sub-step to the next.
struct WheelState {
    float omega = 0.0f;      ///< spin, rad/s, positive rolling forward
    float driftLong = 0.0f;  ///< how far the contact has crept while holding, m
    float driftLat = 0.0f;
};

/// The contact as the wheel sees it this sub-step.
struct Contact {
    float load = 0.0f;         ///< normal force on the wheel, N
    float vLong = 0.0f;        ///< body's contact point against the ground, along forward, m/s
    float vLat = 0.0f;         ///< the same along sideways
    float invMassLong = 0.0f;  ///< inverse mass the contact sees along forward (body plus ground)
    float invMassLat = 0.0f;
    /// How the contact actually moved over the last sub-step (what the holding drift adds up).
    /// The same as vLong and vLat unless other wheels pushed the body since.
    float movedLong = 0.0f;
    float movedLat = 0.0f;
};

struct ContactResult {
    float impulseLong = 0.0f;  ///< on the body along forward, N s (the ground gets the opposite)
    float impulseLat = 0.0f;
    float forwardSlip = 0.0f;  ///< after this sub-step's impulses
    float sidewaysSlip = 0.0f;
};

/// One sub-step of a wheel off the ground: motor, brake and rolling damping only. `groundSpeed`
/// (m/s) is how fast the ground under the wheel passes along its heading: the motor never
/// turns the tread faster than the tyre could use there (see WheelModel.cpp, drive limit).
void Spin(WheelState& state, const Wheel& wheel, const Drive& drive, float groundSpeed, float dt);
/// One sub-step of a wheel on the ground: spin (the motor within the same drive limit), then
/// the tyre impulses, within the friction ellipse of the load. Updates the spin and the holding drift.
ContactResult Solve(WheelState& state, const Wheel& wheel, const Drive& drive, const Contact& contact,
                    float dt);
/// The spin of a free wheel after `seconds` of rolling damping alone.
float Coast(float omega, const Wheel& wheel, float seconds);
float Rpm(float omega);

}  // namespace fw::wheel
