#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Rotation.h"

namespace fw::anim {

namespace {
constexpr float kTiny = 1e-5f;  // m: shorter than this is no length at all
}

// With upper length a, lower length b and the distance d from root to goal (clamped to what the
// limb can span), the law of cosines gives the angle at the root between the goal direction and
// the upper bone: cos α = (a² + d² − b²) / (2ad). The middle joint then sits at
// root + a (cos α · dir + sin α · bend), where bend is the hint's direction from the root with its
// component along dir taken out, and the end lands at root + d · dir.
TwoBoneTurns SolveTwoBone(Vec3 root, Vec3 mid, Vec3 end, Vec3 target, Vec3 hint, float weight) {
    TwoBoneTurns out;
    out.mid = mid;
    out.end = end;
    const float w = weight > 0.0f ? std::min(weight, 1.0f) : 0.0f;  // NaN reads as 0
    const Vec3 upperBone = mid - root;
    const Vec3 lowerBone = end - mid;
    const float a = glm::length(upperBone);
    const float b = glm::length(lowerBone);
    const Vec3 toTarget = target - root;
    const float reach = glm::length(toTarget);
    if (w == 0.0f || a < kTiny || b < kTiny || reach < kTiny || !std::isfinite(reach)) return out;

    const Vec3 dir = toTarget / reach;
    const float d = std::clamp(reach, std::abs(a - b) + kTiny, a + b);
    // The bend plane: toward the hint, else the way the limb bends now, else any side.
    Vec3 bend = hint - root;
    bend -= dir * glm::dot(bend, dir);
    if (glm::length(bend) < kTiny) {
        bend = upperBone - dir * glm::dot(upperBone, dir);
        if (glm::length(bend) < kTiny) {
            bend = glm::cross(dir, std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
        }
    }
    bend = glm::normalize(bend);
    const float cosA = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const Vec3 newMid = root + a * (cosA * dir + sinA * bend);
    const Vec3 newEnd = root + d * dir;

    const Quat upperFull = FromToRotation(upperBone, newMid - root);
    const Quat lowerFull = FromToRotation(Rotate(upperFull, lowerBone), newEnd - newMid);
    out.upper = Slerp(kIdentity, upperFull, w);
    out.lower = Slerp(kIdentity, lowerFull, w);
    out.mid = root + Rotate(out.upper, upperBone);
    out.end = out.mid + Rotate(out.lower * out.upper, lowerBone);
    return out;
}

}  // namespace fw::anim
