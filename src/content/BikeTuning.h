#pragma once
// What tells one bicycle from another in the ride: the numbers its template hands the rigid body
// and BikeControl, and the shop's three ratings drawn from them.

namespace content {

/// One bicycle's ride; every template of the shop gets its own.
struct BikeTuning {
    float mass = 85.0f;                ///< kg, bicycle and rider
    float drag = 0.25f;                ///< 1/s, the body's linear drag: with the tyres' grip it sets the top speed
    float bikePower = 120.0f;          ///< N·m, base drive torque
    float shiftPower = 150.0f;         ///< N·m, drive torque while boosting
    float brakePower = 8000.0f;        ///< N·m, brake torque
    float slipBrake = 3.0f;            ///< skid factor approached with the hand brake held while pedalling
    float maxSteerAngle = 30.0f;       ///< degrees, the front wheel's lock at walking pace
    float maxTurn = 1.5f;              ///< lean per degree of handlebar at full speed
    float stiffness = 1.5f;            ///< friction stiffness of both tyres (1 = the default grip)
    float springs = 30000.0f;          ///< N/m, suspension spring of each wheel
    float dampers = 3000.0f;           ///< N·s/m, suspension damper of each wheel
    float limitForwardSpeed = 220.0f;  ///< speed units (2.7 × m/s), no drive at or above it
};

/// The shop's bars, each 0 to 1.
struct BikeRatings {
    float race;      ///< top speed and pull
    float brake;     ///< how hard it stops
    float handling;  ///< how tight and sure it turns
};

/// The ratings a tuning earns; the same scale for every bicycle, so the bars compare them.
BikeRatings RateTuning(const BikeTuning& tuning);

}  // namespace content
