#pragma once
// Joint: ties this object's Rigidbody to the connected one, or to the world when there is
// none. The joint exists while it is enabled and both bodies are simulated; destroying the
// connected body breaks it until another is set. The anchor and axis are read where the bodies
// are when the joint is first made (and again whenever they or the bodies are changed).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace fw {

class PhysicsWorld;
class Rigidbody;

class Joint : public Behaviour {
    FW_COMPONENT(Joint, Behaviour)

    Ref<Rigidbody> connectedBody;  ///< empty: held to the world
    Vec3 anchor{0.0f};             ///< on this object, in its local (scaled) space
    Vec3 axis{1.0f, 0.0f, 0.0f};   ///< in this object's local space

    Joint();
    ~Joint() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The Bullet constraint exists (both bodies are in the world).
    bool isConnected() const { return constraint_ != nullptr; }
    btTypedConstraint* native() const { return constraint_.get(); }

protected:
    /// The joint's frame in world axes, read from this object's Transform.
    virtual Quat WorldFrame(const Transform& t) const = 0;
    /// Another axis that, when changed, means the frames must be read again.
    virtual Vec3 SecondAxis() const { return Vec3(0.0f); }
    virtual std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const = 0;
    virtual void SetFrames(btTypedConstraint& c, const btTransform& frameA, const btTransform& frameB) const = 0;
    /// Brings the limits up to date; `fresh` after the constraint was just made.
    virtual void ApplyLimits(btTypedConstraint& c, bool fresh) = 0;

private:
    friend class PhysicsWorld;

    void Sync(PhysicsWorld& w);
    void Drop(PhysicsWorld& w);
    void ReadFrames(Rigidbody& a, Rigidbody* b);

    std::unique_ptr<btTypedConstraint> constraint_;
    bool registered_ = false;
    Rigidbody* a_ = nullptr;  // the bodies the constraint was made with
    Rigidbody* b_ = nullptr;
    Vec3 centerA_{0.0f}, centerB_{0.0f};

    // The frames, in each body's object frame (in the world for no connected body).
    bool framed_ = false;
    Handle framedA_, framedB_;
    Vec3 framedAnchor_{0.0f}, framedAxis_{0.0f}, framedSecond_{0.0f};
    Vec3 frameAPosition_{0.0f}, frameBPosition_{0.0f};
    Quat frameARotation_{1.0f, 0.0f, 0.0f, 0.0f}, frameBRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    Ref<Rigidbody> lastConnected_;
    bool hadConnected_ = false;
    bool warned_ = false;
};

}  // namespace fw
