/*
 * Keeps one Bullet constraint in line with the joint's settings and the state of its two bodies.
 * Enabling and disabling only register the joint with PhysicsWorld; Sync then decides whether the
 * constraint should exist, drops it if it is out of date, and makes or updates it through the
 * subclass's Make, SetFrames and ApplyLimits.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fw {

FW_REFLECT(Joint) {
    d.Field("connectedBody", &Joint::connectedBody);
    d.Field("anchor", &Joint::anchor);
    d.Field("axis", &Joint::axis);
}

Joint::Joint() = default;

Joint::~Joint() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void Joint::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveJoint(*this);
}

void Joint::Drop(PhysicsWorld& w) {
    // The world holds a plain pointer to the constraint, so it must be taken out before reset()
    // frees it.
    if (constraint_) w.native().removeConstraint(constraint_.get());
    constraint_.reset();
    a_ = b_ = nullptr;
}

void Joint::ReadFrames(Rigidbody& a, Rigidbody* b) {
    const Vec3 worldAnchor = transform().TransformPoint(anchor);
    const Quat frame = WorldFrame(transform());
    const Quat qa = glm::inverse(a.rotation());
    // Undoes the body's pose: with an unrotated body at (2, 0, 0) and the anchor at world (3, 0,
    // 0), the stored position is (1, 0, 0).
    frameAPosition_ = qa * (worldAnchor - a.position());
    frameARotation_ = glm::normalize(qa * frame);
    if (b) {
        const Quat qb = glm::inverse(b->rotation());
        frameBPosition_ = qb * (worldAnchor - b->position());
        frameBRotation_ = glm::normalize(qb * frame);
    } else {
        frameBPosition_ = worldAnchor;
        frameBRotation_ = frame;
    }
    framed_ = true;
    framedA_ = a.GetHandle();
    framedB_ = b ? b->GetHandle() : Handle{};
    framedAnchor_ = anchor;
    framedAxis_ = axis;
    framedSecond_ = SecondAxis();
}

void Joint::Sync(PhysicsWorld& w) {
    Rigidbody* a = GetComponent<Rigidbody>();
    if (!a && !warned_) {
        log::Warning("{}: a joint needs a Rigidbody on its own object", gameObject().Path());
        warned_ = true;
    }
    Rigidbody* b = connectedBody.Get();
    if (b) {
        lastConnected_ = b;
        hadConnected_ = true;
    } else if (hadConnected_ && lastConnected_) {
        hadConnected_ = false;  // game code let go of a live body: held to the world from now on
    }
    // hadConnected_ outlives an empty connectedBody only when lastConnected_ has gone too, so this
    // means the connected body was destroyed.
    const bool broken = !b && hadConnected_;
    const bool wanted = registered_ && a && a->inWorld() && !broken && (!b || (b != a && b->inWorld()));
    // The stored frames survive Drop. A joint switched off and on again with the same bodies,
    // anchor and axes therefore returns to its earlier frames instead of adopting the current
    // pose.
    const bool reframe = !framed_ || !a || framedA_ != a->GetHandle() || framedB_ != (b ? b->GetHandle() : Handle{}) ||
                         framedAnchor_ != anchor || framedAxis_ != axis || framedSecond_ != SecondAxis();
    if (constraint_ && (!wanted || reframe || a != a_ || b != b_)) Drop(w);
    if (!wanted) return;

    // Bullet's frames are relative to each body's centre of mass.
    auto frameA = [&] { return bt::Pose(frameAPosition_ - a->appliedCenter_, frameARotation_); };
    auto frameB = [&] {
        return b ? bt::Pose(frameBPosition_ - b->appliedCenter_, frameBRotation_) : bt::Pose(frameBPosition_, frameBRotation_);
    };
    if (!constraint_) {
        if (reframe) ReadFrames(*a, b);
        btRigidBody& nb = b ? *b->body_ : btTypedConstraint::getFixedBody();
        constraint_ = Make(*a->body_, nb, frameA(), frameB());
        w.native().addConstraint(constraint_.get(), true);  // joined parts do not collide
        a_ = a;
        b_ = b;
        centerA_ = a->appliedCenter_;
        centerB_ = b ? b->appliedCenter_ : Vec3(0.0f);
        a->body_->activate(true);
        if (b) b->body_->activate(true);
        ApplyLimits(*constraint_, true);
        return;
    }
    // A moved centre of mass shifts the origin Bullet measures from, not the joint, so the stored
    // frames are offset again and the constraint is kept.
    if (a->appliedCenter_ != centerA_ || (b && b->appliedCenter_ != centerB_)) {
        SetFrames(*constraint_, frameA(), frameB());
        centerA_ = a->appliedCenter_;
        centerB_ = b ? b->appliedCenter_ : Vec3(0.0f);
    }
    ApplyLimits(*constraint_, false);
}

}  // namespace fw
