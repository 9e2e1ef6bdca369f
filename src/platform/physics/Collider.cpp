/*
 * Puts each collider into the physics world in the role its fields and its nearest Rigidbody call
 * for, and keeps it up to date there. Place chooses the role, undoes the old one through Unplace
 * and sets up the new one. Static colliders and triggers get a Bullet object of their own from
 * MakeObject, which DropObject takes away again; a solid under a body is attached to that body
 * instead, which is then rebuilt. The two Sync methods compare the fields and pose with what was
 * last built and redo only what changed, while FollowBody carries a body's trigger along.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PaddedShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

using bt::FromBt;
using bt::ToBt;

namespace {
uint32_t gNextSerial = 0;
// Bodies resting on something have bounds that only just touch it.
constexpr float kWakeSlack = 0.05f;
}  // namespace

FW_REFLECT(Collider) {
    d.Field("trigger", &Collider::isTrigger);
    d.Field("isTrigger", &Collider::isTrigger);  // the name scripts know it by
    d.Field("center", &Collider::center);
    d.Field("friction", &Collider::friction);
    d.Field("bounciness", &Collider::bounciness);
    d.Field("meetsStaticSolids", &Collider::meetsStaticSolids);
}

Collider::Collider() : serial_(++gNextSerial) {}

Collider::~Collider() {
    // The world may be gone before its last colliders, and then there is nothing to leave.
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveCollider(*this);
}

bool Collider::WorldBounds(Vec3& lo, Vec3& hi) const {
    const Vec3 scale = transform().lossyScale();
    const ShapeBuild* build = build_.get();
    ShapeBuild fresh;
    // The built shape serves only while fields and scale still match it. Otherwise a temporary one
    // is built, and `fresh` has to outlive the bounds call below.
    if (!build || !(builtKey_ == Key()) || builtScale_ != scale) {
        if (!Build(scale, fresh) || !fresh.shape) return false;
        build = &fresh;
    }
    btVector3 a, b;
    build->shape->getAabb(bt::Pose(transform().position(), transform().rotation()) * build->offset, a, b);
    lo = FromBt(a);
    hi = FromBt(b);
    // The shape itself, not the contact margin its bounds reach past it.
    if (dynamic_cast<const Padded*>(build->shape.get())) {
        lo += PhysicsWorld::kContactMargin;
        hi -= PhysicsWorld::kContactMargin;
    }
    return true;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && !rb->IsDestroyPending()) return rb;
    return nullptr;
}

void Collider::Place(PhysicsWorld& w) {
    Placement want = Placement::None;
    Rigidbody* rb = nullptr;
    // An unregistered collider wants no placement, so calling Place on it takes it out of the
    // world.
    if (registered_) {
        rb = attachedRigidbody();
        if (!rb) {
            want = isTrigger ? Placement::StaticTrigger : Placement::Static;
        } else if (rb->registered_) {
            // Under a body that is not registered the collider stays out of the world; it does not
            // turn static.
            if (isTrigger) {
                want = Placement::BodyTrigger;
            } else if (CanMove()) {
                want = Placement::BodyChild;
            } else if (!warned_) {
                log::Warning("{}: a {} is static only and does not move with a Rigidbody", gameObject().Path(),
                             Type().Name());
                warned_ = true;
            }
        }
    }
    const bool onBody = want == Placement::BodyChild || want == Placement::BodyTrigger;
    // A change of body counts as a change even when the role stays the same.
    if (want == placement_ && (!onBody || rb == body_)) return;
    Unplace(w);
    switch (want) {
        case Placement::None: break;
        case Placement::Static:
        case Placement::StaticTrigger:
            // Set before MakeObject, which reads the placement to decide where the pose comes
            // from. It stays set if no shape can be built, so that SyncStatic can try again after
            // a change.
            placement_ = want;
            w.staticsStale_ = true;
            pose_ = &transform();
            seenMatrix_ = transform().localToWorldMatrix();
            MakeObject(w, want == Placement::StaticTrigger,
                       want == Placement::StaticTrigger ? PhysicsWorld::kStaticTrigger : PhysicsWorld::kStaticSolid);
            if (object_ && want == Placement::Static) {
                // Bodies asleep where the new solid appears have to wake to collide with it.
                btVector3 lo, hi;
                object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
                w.WakeBodiesIn(FromBt(lo) - kWakeSlack, FromBt(hi) + kWakeSlack);
            }
            break;
        case Placement::BodyChild:
            placement_ = want;
            body_ = rb;
            rb->AttachChild(*this);
            w.Rebuild(*rb);
            break;
        case Placement::BodyTrigger:
            placement_ = want;
            body_ = rb;
            rb->EnsureNative();  // the trigger starts where the body is
            rb->AttachTrigger(*this);
            MakeObject(w, true, PhysicsWorld::kBodyTrigger);
            break;
    }
}

void Collider::Unplace(PhysicsWorld& w) {
    switch (placement_) {
        case Placement::None: break;
        case Placement::Static:
        case Placement::StaticTrigger:
            DropObject(w);
            w.staticsStale_ = true;
            break;
        case Placement::BodyChild:
            if (body_) {
                body_->DetachChild(*this);
                w.Rebuild(*body_);
            }
            break;
        case Placement::BodyTrigger:
            DropObject(w);
            if (body_) body_->DetachTrigger(*this);
            break;
    }
    placement_ = Placement::None;
    body_ = nullptr;
}

int Collider::MaskFor(int group) const {
    const int mask = PhysicsWorld::MaskOf(group);
    // Only a body's trigger can lose the static-solid bit. SyncBodyTrigger compares this mask with
    // the built one, so switching the field rebuilds the object.
    return group == PhysicsWorld::kBodyTrigger && !meetsStaticSolids ? mask & ~PhysicsWorld::kStaticSolid : mask;
}

bool Collider::MakeObject(PhysicsWorld& w, bool trigger, int group) {
    auto build = std::make_unique<ShapeBuild>();
    // Recorded before the build can fail, so that unusable fields are not tried again every step.
    builtKey_ = Key();
    builtMask_ = MaskFor(group);
    builtScale_ = transform().lossyScale();
    if (!Build(builtScale_, *build) || !build->shape) {
        if (!warned_) log::Warning("{}: the {} describes no usable shape", gameObject().Path(), Type().Name());
        // One warning is enough until a build succeeds, which clears the flag below.
        warned_ = true;
        return false;
    }
    build_ = std::move(build);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(build_->shape.get());
    object->setUserPointer(this);
    object->setUserIndex(PhysicsWorld::kColliderTag);
    object->setFriction(friction);
    object->setRestitution(bounciness);
    if (trigger) {
        // Not integrated and never pushed: kinematic keeps it out of the islands.
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        object->forceActivationState(ISLAND_SLEEPING);
    }
    object_ = std::move(object);
    if (placement_ == Placement::BodyTrigger) {
        Vec3 position;
        Quat rotation;
        // The pose is taken relative to the body and kept, so FollowBody can place the trigger
        // without walking the hierarchy.
        body_->RelativeTo(gameObject(), position, rotation, seenMatrix_);
        const btTransform follow = bt::Pose(position, rotation) * build_->offset;
        followPosition_ = FromBt(follow.getOrigin());
        followRotation_ = bt::RotationOf(follow);
        FollowBody();
    } else {
        object_->setWorldTransform(bt::Pose(transform().position(), transform().rotation()) * build_->offset);
    }
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
    // Bullet computes the broadphase box from the object's transform on adding, so the pose has to
    // be set by now.
    w.native().addCollisionObject(object_.get(), group, builtMask_);
    if (group == PhysicsWorld::kStaticSolid) w.gridStale_ = true;
    warned_ = false;
    return true;
}

void Collider::DropObject(PhysicsWorld& w) {
    if (object_) {
        btVector3 lo, hi;
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
        // Read from the object's flags because `isTrigger` may have changed since it was made.
        const bool solid = !(object_->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        w.native().removeCollisionObject(object_.get());
        object_.reset();
        if (solid) w.gridStale_ = true;
        // Whatever slept on it must notice it has gone.
        if (solid) w.WakeBodiesIn(FromBt(lo) - kWakeSlack, FromBt(hi) + kWakeSlack);
    }
    // The object pointed at this shape, so the shape goes last.
    build_.reset();
}

void Collider::SyncStatic(PhysicsWorld& w) {
    const bool trigger = placement_ == Placement::StaticTrigger;
    if (isTrigger != trigger) {
        w.Replace(*this);
        return;
    }
    const bool reshaped = !(Key() == builtKey_);
    // Most static colliders never move: the transform's change count spares the pose test.
    const unsigned moves = pose_->poseChanges();
    if (moves == seenPoseChanges_ && !reshaped) return;
    seenPoseChanges_ = moves;
    const glm::mat4 m = transform().localToWorldMatrix();
    // The change count can move on while the matrix ends up the same; nothing needs redoing then.
    if (m == seenMatrix_ && !reshaped) return;
    seenMatrix_ = m;
    const int group = trigger ? PhysicsWorld::kStaticTrigger : PhysicsWorld::kStaticSolid;
    // A new scale needs a new shape, as does an earlier failed build; a plain move keeps the shape
    // and only shifts the object.
    if (!object_ || reshaped || transform().lossyScale() != builtScale_) {
        DropObject(w);
        MakeObject(w, trigger, group);
    } else {
        // The bounds are taken before the move, to wake what rested at the old place; the block at
        // the end wakes what is at the new one.
        btVector3 lo, hi;
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
        object_->setWorldTransform(bt::Pose(transform().position(), transform().rotation()) * build_->offset);
        w.native().updateSingleAabb(object_.get());
        if (!trigger) w.gridStale_ = true;
        if (!trigger) w.WakeBodiesIn(FromBt(lo) - kWakeSlack, FromBt(hi) + kWakeSlack);
    }
    if (object_ && !trigger) {
        btVector3 lo, hi;
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
        w.WakeBodiesIn(FromBt(lo) - kWakeSlack, FromBt(hi) + kWakeSlack);
    }
}

void Collider::SyncBodyTrigger(PhysicsWorld& w) {
    if (!isTrigger) {
        w.Replace(*this);
        return;
    }
    Vec3 position;
    Quat rotation;
    glm::mat4 chain;
    // This matrix is relative to the body, so the body's own travel does not cause a rebuild.
    body_->RelativeTo(gameObject(), position, rotation, chain);
    if (chain == seenMatrix_ && Key() == builtKey_ && transform().lossyScale() == builtScale_ &&
        MaskFor(PhysicsWorld::kBodyTrigger) == builtMask_)
        return;
    DropObject(w);
    MakeObject(w, true, PhysicsWorld::kBodyTrigger);
    // MakeObject leaves the matrix alone when the build fails; storing it here keeps that from
    // repeating each step.
    seenMatrix_ = chain;
}

void Collider::FollowBody() {
    if (!object_ || !body_ || !body_->body_) return;
    // Bullet puts a body's origin at its centre of mass, while the stored pose is in the object's
    // frame. With the trigger at x = 2 and the centre at x = 0.5, the local x is 1.5.
    const btTransform local = bt::Pose(followPosition_ - body_->appliedCenter_, followRotation_);
    object_->setWorldTransform(body_->body_->getWorldTransform() * local);
}

}  // namespace fw
