/*
 * Vector operations built from the header's dot, cross and magnitude helpers; they keep no state,
 * and zero-length directions are dealt with before anything divides by their length.
 */
#include "platform/math/Vector.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace fw::vec {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

namespace {
// Below this squared length a direction vector is treated as missing.
constexpr float kTinySqr = 1e-15f;
}  // namespace

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = Magnitude(d);
    // The zero test matters when maxDelta is negative: coinciding points would otherwise reach the
    // division below.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Angle(Vec3 a, Vec3 b) {
    // atan2 of sine and cosine stays accurate near 0 and 180, where acos of the dot does not.
    const float s = Magnitude(Cross(a, b));
    const float c = Dot(a, b);
    if (s == 0.0f && c == 0.0f) return 0.0f;
    return std::atan2(s, c) * mathf::kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Sign(0) is 1, so opposite vectors give +180 whatever the axis. Forward to right about up is
    // +90, the reverse -90.
    return Angle(from, to) * mathf::Sign(Dot(axis, Cross(from, to)));
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    const float n2 = SqrMagnitude(normal);
    if (n2 < kTinySqr) return v;
    // Dividing by n2 lets normal have any usable length: v (1, 3, 0) with normal (0, 2, 0)
    // subtracts 1.5 * normal, leaving (1, 0, 0).
    return v - normal * (Dot(v, normal) / n2);
}

Vec3 Project(Vec3 v, Vec3 onto) {
    const float n2 = SqrMagnitude(onto);
    if (n2 < kTinySqr) return kZero;
    return onto * (Dot(v, onto) / n2);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float m2 = SqrMagnitude(v);
    // A zero v always returns here, so the root below is never zero.
    if (m2 <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(m2));
}

Vec3 Scale(Vec3 a, Vec3 b) { return a * b; }

}  // namespace fw::vec
