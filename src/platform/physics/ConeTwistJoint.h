#pragma once
#include "platform/physics/Joint.h"

namespace fw {

/// A ball joint with limits, for a shoulder or a hip: the connected body twists about `axis`
/// by up to twistLimit either way, and swings it by up to swing1Limit about `swingAxis` and
/// swing2Limit about the axis square to both.
class ConeTwistJoint : public Joint {
    FW_COMPONENT(ConeTwistJoint, Joint)

    Vec3 swingAxis{0.0f, 1.0f, 0.0f};  ///< local; made square to `axis`
    float swing1Limit = 30.0f;          ///< degrees
    float swing2Limit = 30.0f;
    float twistLimit = 20.0f;

protected:
    Quat WorldFrame(const Transform& t) const override;
    Vec3 SecondAxis() const override { return swingAxis; }
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) const override;
    void SetFrames(btTypedConstraint& c, const btTransform& frameA, const btTransform& frameB) const override;
    void ApplyLimits(btTypedConstraint& c, bool fresh) override;

private:
    float applied_[3] = {-1.0f, -1.0f, -1.0f};
};

}  // namespace fw
