/*
 * Supplies what Joint needs to run a Bullet cone-twist constraint: a world frame built from two
 * local axes, the constraint itself, and its limits. Joint turns that frame into one per body and
 * passes both to Make or SetFrames. Limits are offered at each sync but reach Bullet only when
 * they differ from applied_ or the constraint is new.
 */
#include "platform/physics/ConeTwistJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/physics/BulletMath.h"

namespace fw {

FW_REFLECT(ConeTwistJoint) {
    d.Field("swingAxis", &ConeTwistJoint::swingAxis);
    d.Field("swing1Limit", &ConeTwistJoint::swing1Limit);
    d.Field("swing2Limit", &ConeTwistJoint::swing2Limit);
    d.Field("twistLimit", &ConeTwistJoint::twistLimit);
}

// Bullet twists about the frame's x axis and swings about its y and z axes.
Quat ConeTwistJoint::WorldFrame(const Transform& t) const {
    Vec3 x = vec::Normalized(t.TransformDirection(axis));
    if (x == Vec3(0.0f)) x = t.right();
    Vec3 y = vec::Normalized(vec::ProjectOnPlane(t.TransformDirection(swingAxis), x));
    // A swing axis that is zero or parallel to x projects to nothing, so a world axis stands in.
    // With x = (0, 1, 0) up would vanish as well, so right is used.
    if (y == Vec3(0.0f)) y = vec::Normalized(vec::ProjectOnPlane(std::abs(x.y) < 0.9f ? vec::kUp : vec::kRight, x));
    const Vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const {
    return std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
}

void ConeTwistJoint::SetFrames(btTypedConstraint& c, const btTransform& frameA, const btTransform& frameB) const {
    static_cast<btConeTwistConstraint&>(c).setFrames(frameA, frameB);
}

void ConeTwistJoint::ApplyLimits(btTypedConstraint& c, bool fresh) {
    const float limits[3] = {std::clamp(swing1Limit, 0.0f, 180.0f), std::clamp(swing2Limit, 0.0f, 180.0f),
                             std::clamp(twistLimit, 0.0f, 180.0f)};
    // A new constraint holds none of our limits, so a match with applied_ counts only when it is
    // not fresh.
    if (!fresh && std::equal(limits, limits + 3, applied_)) return;
    std::copy(limits, limits + 3, applied_);
    // Bullet's first swing span is about the frame's z axis, its second about y (our swing axis).
    static_cast<btConeTwistConstraint&>(c).setLimit(glm::radians(limits[1]), glm::radians(limits[0]),
                                                    glm::radians(limits[2]));
}

}  // namespace fw
