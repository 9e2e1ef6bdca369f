/*
 * Supplies what Joint needs to run a Bullet hinge: a frame whose z axis lies along the joint's
 * axis, the constraint, and its limits. Bullet's angle has the opposite sign to ours, so angle()
 * negates what it reads and ApplyLimits negates what it writes; the two must change together.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/BulletMath.h"

namespace fw {

FW_REFLECT(HingeJoint) {
    d.Field("useLimits", &HingeJoint::useLimits);
    d.Field("minAngle", &HingeJoint::minAngle);
    d.Field("maxAngle", &HingeJoint::maxAngle);
}

// Bullet's hinge turns about the frame's z axis.
Quat HingeJoint::WorldFrame(const Transform& t) const {
    Vec3 dir = vec::Normalized(t.TransformDirection(axis));
    if (dir == Vec3(0.0f)) dir = t.right();
    // The roll about dir does not matter: both bodies' frames come from this one world frame, so
    // the hinge starts at angle 0.
    return FromToRotation(vec::kForward, dir);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const {
    return std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
}

void HingeJoint::SetFrames(btTypedConstraint& c, const btTransform& frameA, const btTransform& frameB) const {
    static_cast<btHingeConstraint&>(c).setFrames(frameA, frameB);
}

// Bullet measures the hinge the other way round from ours.
float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(native());
    return hinge ? -glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

void HingeJoint::ApplyLimits(btTypedConstraint& c, bool fresh) {
    // Limits given in the wrong order are swapped, not rejected. Negating them for Bullet also
    // swaps their roles: -30 to 90 here becomes -90 to 30 there.
    const float lo = std::clamp(std::min(minAngle, maxAngle), -180.0f, 180.0f);
    const float hi = std::clamp(std::max(minAngle, maxAngle), -180.0f, 180.0f);
    if (!fresh && useLimits == appliedUse_ && lo == appliedMin_ && hi == appliedMax_) return;
    appliedUse_ = useLimits;
    appliedMin_ = lo;
    appliedMax_ = hi;
    auto& hinge = static_cast<btHingeConstraint&>(c);
    // No relaxation: Bullet's default makes the limit bounce the door back.
    if (useLimits)
        hinge.setLimit(-glm::radians(hi), -glm::radians(lo), 0.9f, 0.3f, 0.0f);
    else
        hinge.setLimit(1.0f, -1.0f);  // low above high: free
}

}  // namespace fw
