#pragma once
#include "platform/physics/Joint.h"

namespace fw {

/// Turns about `axis` through `anchor`. The angle is 0 where the bodies were when the joint was
/// made, and positive when the connected body turns about +axis relative to this one (the
/// ordinary right-hand sense of these numbers).
class HingeJoint : public Joint {
    FW_COMPONENT(HingeJoint, Joint)

    bool useLimits = false;
    float minAngle = -45.0f;  ///< degrees, -180..180
    float maxAngle = 45.0f;

    /// Degrees, -180..180; 0 while the joint is not connected.
    float angle() const;

protected:
    Quat WorldFrame(const Transform& t) const override;
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) const override;
    void SetFrames(btTypedConstraint& c, const btTransform& frameA, const btTransform& frameB) const override;
    void ApplyLimits(btTypedConstraint& c, bool fresh) override;

private:
    bool appliedUse_ = false;
    float appliedMin_ = 0.0f, appliedMax_ = 0.0f;
};

}  // namespace fw
