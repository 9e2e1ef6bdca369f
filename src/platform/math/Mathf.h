#pragma once
// Scalar helpers for gameplay code: floats throughout, angles in degrees.
#include <limits>

namespace fw::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// The smallest positive float: "x > kEpsilon" reads as "x is not zero".
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Clamp(float v, float lo, float hi);
float Clamp01(float v);

float Lerp(float a, float b, float t);           ///< t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);    ///< clamped to [0, 1]; 0 when a == b

float Repeat(float t, float length);             ///< wraps t into [0, length); length > 0
float PingPong(float t, float length);           ///< bounces t between 0 and length

/// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
/// Interpolates along the shortest way; t clamped. The result is a + t * DeltaAngle(a, b),
/// not wrapped, so it stays continuous with a (LerpAngle(350, 10, 1) is 370).
float LerpAngle(float a, float b, float t);

/// Steps from current toward target by at most maxDelta, never past it.
/// A negative maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta);
/// MoveTowards along the shortest angular way; returns target itself once within reach.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped spring toward target. velocity is the caller's state, carried between
/// frames. smoothTime is roughly the time to get there; the speed never exceeds maxSpeed
/// and the value never passes target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
/// SmoothDamp on the shortest angular difference. The result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

float Sign(float f);                  ///< 1 for f >= 0 (including -0), else -1
bool Approximately(float a, float b); ///< equal up to float rounding, relative to their size

}  // namespace fw::mathf
