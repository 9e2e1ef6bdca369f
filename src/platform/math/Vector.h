#pragma once
// Vector helpers in the game's axes: x right, y up, z forward (left-handed).
#include <cmath>

#include "platform/math/Types.h"

namespace fw::vec {

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kBack{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kLeft{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kOne{1.0f, 1.0f, 1.0f};

// The small ones are here, inline: the physics and the riders call them millions of times a
// minute, and a call costs more than the sum.
inline float SqrMagnitude(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Magnitude(Vec3 v) { return std::sqrt(SqrMagnitude(v)); }
/// Unit vector along v; a vector too short to have a reliable direction (length <= 1e-5)
/// gives zero.
inline Vec3 Normalized(Vec3 v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : kZero;
}
inline float Distance(Vec3 a, Vec3 b) { return Magnitude(a - b); }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// The ordinary cross product. In these left-handed axes Cross(kRight, kUp) is kForward.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// No component is NaN or infinite.
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

Vec3 Lerp(Vec3 a, Vec3 b, float t);  ///< t clamped to [0, 1]
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// Steps from current toward target by at most maxDelta, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

/// Unsigned angle between a and b in degrees, 0..180; 0 if either is zero.
float Angle(Vec3 a, Vec3 b);
/// Angle from `from` to `to` in degrees, negative when it turns the other way about axis:
/// AngleAxis(SignedAngle(f, t, n), n) turns f toward t.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);  ///< v with its part along normal removed
Vec3 Project(Vec3 v, Vec3 onto);           ///< the part of v along onto; zero if onto is zero
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 Scale(Vec3 a, Vec3 b);                ///< component-wise product

}  // namespace fw::vec
