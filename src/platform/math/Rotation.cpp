#include "platform/math/Rotation.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

namespace fw {

namespace {

constexpr float kTinySqr = 1e-15f;

float ToRange360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // a tiny negative angle plus 360 rounds to 360
    if (a == 0.0f) a = 0.0f;       // no -0
    return a;
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float d = glm::dot(a, b);
    if (d < 0.0f) {  // q and -q are the same rotation: go the short way
        b = -b;
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly equal: the sine below vanishes, and linear is exact enough.
        return Normalize(a + (b - a) * t);
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    return Normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

}  // namespace

// Ry * Rx * Rz multiplied out once with half-angle sines and cosines, so the hot path of
// every rotation skips three axis normalisations and two quaternion products.
Quat Euler(float x, float y, float z) {
    const float hx = x * mathf::kDeg2Rad * 0.5f, hy = y * mathf::kDeg2Rad * 0.5f, hz = z * mathf::kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    return Quat(cy * cx * cz + sy * sx * sz,   // w
                cy * sx * cz + sy * cx * sz,   // x
                sy * cx * cz - cy * sx * sz,   // y
                cy * cx * sz - sy * sx * cz);  // z
}

Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

/*
 * With cx = cos x, sx = sin x and so on, and each R an ordinary right-hand rotation matrix:
 *
 *   Rx = | 1  0   0  |   Ry = |  cy 0 sy |   Rz = | cz -sz 0 |
 *        | 0  cx -sx |        |  0  1 0  |        | sz  cz 0 |
 *        | 0  sx  cx |        | -sy 0 cy |        | 0   0  1 |
 *
 *   M = Ry Rx Rz = | cy cz + sy sx sz   -cy sz + sy sx cz   sy cx |
 *                  | cx sz               cx cz              -sx    |
 *                  | -sy cz + cy sx sz   sy sz + cy sx cz   cy cx |
 *
 * (rows, columns from 0). Hence
 *   sin x = -m12,   cos x = sqrt(m10^2 + m11^2) = sqrt(m02^2 + m22^2)  (taking cos x >= 0)
 *   y = atan2(m02, m22),   z = atan2(m10, m11).
 * x comes from atan2(-m12, cos x) rather than asin(-m12): the same angle, but accurate
 * near +-90 where asin is not.
 *
 * When cos x is 0 those four entries vanish and y, z are not separable. Putting z = 0:
 *   m00 = cy,  m20 = -sy   =>   y = atan2(-m20, m00).
 * (For sx = 1 this gives y - z of the original, for sx = -1 y + z: the same rotation.)
 *
 * The entries of M from a unit quaternion (w, x, y, z):
 *   m02 = 2(xz + wy)   m10 = 2(xy + wz)   m11 = 1 - 2(x^2 + z^2)   m12 = 2(yz - wx)
 *   m22 = 1 - 2(x^2 + y^2)   m00 = 1 - 2(y^2 + z^2)   m20 = 2(xz - wy)
 */
Vec3 EulerAngles(Quat q) {
    q = Normalize(q);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float x = std::atan2(-m12, cosX);
    float y;
    float z;
    // The entries carry float noise of a few 1e-7, which swamps the y/z split as cos x nears 0;
    // dropping z instead costs about 2 cos x. At this switch-over either error is under 0.06
    // degrees.
    if (cosX > 5e-4f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return {ToRange360(x * mathf::kRad2Deg), ToRange360(y * mathf::kRad2Deg),
            ToRange360(z * mathf::kRad2Deg)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float len2 = vec::SqrMagnitude(axis);
    if (len2 < kTinySqr) return kIdentity;
    return glm::angleAxis(degrees * mathf::kDeg2Rad, axis / std::sqrt(len2));
}

float Angle(Quat a, Quat b) {
    // Half the angle from the vector and scalar parts of a^-1 b; atan2 keeps small angles exact
    // where acos of the dot product would not, and ignores the quaternions' lengths.
    const Quat r = glm::conjugate(a) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * mathf::kRad2Deg;
}

Quat Inverse(Quat q) { return glm::inverse(q); }

Quat Normalize(Quat q) {
    const float len2 = glm::dot(q, q);
    if (len2 < kTinySqr) return kIdentity;
    return q * (1.0f / std::sqrt(len2));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, mathf::Clamp01(t)); }

Quat Lerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return Normalize(a * (1.0f - t) + b * t);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees) return to;  // land exactly, as MoveTowards does
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float f2 = vec::SqrMagnitude(forward);
    if (f2 < kTinySqr) return kIdentity;
    const Vec3 f = forward / std::sqrt(f2);
    const Vec3 r = vec::Cross(up, f);
    const float r2 = vec::SqrMagnitude(r);
    // Up along forward (or no up at all) leaves the roll open: take the smallest turn.
    if (r2 < 1e-12f) return FromToRotation(vec::kForward, f);
    const Vec3 right = r / std::sqrt(r2);
    const Vec3 u = vec::Cross(f, right);
    return Normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = vec::Normalized(from);
    const Vec3 b = vec::Normalized(to);
    if (a == vec::kZero || b == vec::kZero) return kIdentity;
    const Vec3 c = vec::Cross(a, b);
    if (vec::Dot(a, b) < 0.0f && vec::SqrMagnitude(c) < 1e-12f) {
        // Half-turn: any axis across `from` works; prefer the one nearest up so that turning a
        // level direction around keeps up up.
        Vec3 axis = vec::ProjectOnPlane(vec::kUp, a);
        if (vec::SqrMagnitude(axis) < 1e-6f) axis = vec::ProjectOnPlane(vec::kRight, a);
        return AngleAxis(180.0f, axis);
    }
    // (1 + cos t, sin t * n) is the half-angle quaternion scaled by 2 cos(t/2). 1 + cos t is
    // taken as |a + b|^2 / 2, which keeps its precision when a and b are nearly opposite.
    const float w = 0.5f * vec::SqrMagnitude(a + b);
    return Normalize(Quat(w, c.x, c.y, c.z));
}

Vec3 Rotate(Quat q, Vec3 v) { return q * v; }
Vec3 Forward(Quat q) { return q * vec::kForward; }
Vec3 Right(Quat q) { return q * vec::kRight; }
Vec3 Up(Quat q) { return q * vec::kUp; }

}  // namespace fw
