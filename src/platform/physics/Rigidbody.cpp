/*
 * Keeps a Bullet rigid body in step with a component whose public fields game code may write at
 * any time. Fields are compared with copies of what Bullet was last given, and the differences are
 * pushed at the start of a step or before a force goes in. Colliders on and below the object are
 * merged into one compound shape, from which the inertia comes. In a step, PreStep takes in
 * Transform moves, requested moves and gathered forces, AfterSolve damps and limits the solved
 * velocities, and PostStep writes the pose back. Bullet's origin is the centre of mass, so each
 * pose exchanged with the Transform is shifted by appliedCenter_.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/math/Vector.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

using bt::FromBt;
using bt::ToBt;

namespace {

constexpr float kPhantomRadius = 0.1f;  // a body without colliders turns like a ball this size
// Lower bound on the mass handed to Bullet, which reads a mass of zero as immovable.
constexpr float kMinMass = 1e-6f;
// Bullet's own thresholds (0.8 m/s) would put a slowly rolling vehicle to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// A part is swept for continuous collision once a sub-step carries it further than this share
// of its own reach along the motion; below that the contacts catch it before it goes deep.
constexpr float kSweepShare = 0.5f;

// A NaN fails the first test, since comparisons with it are false; an infinity passes that one and
// fails the second.
bool SoundMass(float kg) { return kg > 0.0f && std::isfinite(kg); }

// Scale applies first, then rotation, then translation, so multiplying these from the body
// downwards gives a child's matrix relative to the body.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

}  // namespace

// Velocities go through the setters, which reach Bullet at once. The plain fields are just stored
// and take effect at the next SyncSettings.
FW_REFLECT(Rigidbody) {
    d.Property("velocity", [](const Rigidbody& r) { return r.velocity(); },
               [](Rigidbody& r, Vec3 v) { r.SetVelocity(v); });
    d.Property("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
               [](Rigidbody& r, Vec3 v) { r.SetAngularVelocity(v); });
    d.Property("mass", [](const Rigidbody& r) { return r.mass; }, [](Rigidbody& r, float m) { r.mass = Rigidbody::CheckedMass(m); });
    d.Field("drag", &Rigidbody::drag);
    d.Field("angularDrag", &Rigidbody::angularDrag);
    d.Field("kinematic", &Rigidbody::isKinematic);
    d.Field("gravity", &Rigidbody::useGravity);
    d.Field("centerOfMass", &Rigidbody::centerOfMass);
    d.Field("constraints", &Rigidbody::constraints);
    d.Op("AddForce", static_cast<void (Rigidbody::*)(Vec3)>(&Rigidbody::AddForce));
    d.Op("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() = default;

// A bad mass throws here, at the call. One written straight to the field is caught later by
// RefuseBrokenSettings, which logs it and goes on with a usable value.
float Rigidbody::CheckedMass(float kg) {
    if (!SoundMass(kg)) throw ValueError(fmt::format("a mass must be above 0 kg, got {}", kg));
    return kg;
}

// SetIgnored erases from ignored_ on both sides, so the loop walks a copy; walking the list itself
// would invalidate its iterators.
Rigidbody::~Rigidbody() {
    // Normally done in OnDisable; this covers a world that outlived an odd teardown.
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveBody(*this);
    // A body made later at this address must not inherit the others' exceptions.
    for (Rigidbody* other : std::vector<Rigidbody*>(ignored_)) SetIgnored(*other, false);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

// Asks with IfExists, because Get would make a fresh world just to remove a body from it.
void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveBody(*this);
}

// Pending collider changes are worked in first, so the caller gets the body with its current
// shape.
btRigidBody* Rigidbody::native() {
    if (registered_) PhysicsWorld::Get().ProcessChanges();
    return EnsureNative();
}

// ---------------------------------------------------------------------------------------------
// The Bullet body

btRigidBody* Rigidbody::EnsureNative() {
    // The body is made once and kept, so its pointer and the ignore exceptions set on it outlast
    // leaving the world, a reshape or a kinematic switch.
    if (body_) return body_.get();
    shape_ = std::make_unique<btSphereShape>(kPhantomRadius);
    // No motion state is given: poses are copied by hand, in by PreStep and out by PostStep. The
    // mass of 0 is a placeholder that SyncSettings replaces below.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBodyTag);
    // This flag makes Bullet call its global contact-added callback, if one is set, for contacts
    // of this body.
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Must come before the next two calls, as both measure from appliedCenter_.
    appliedCenter_ = centerOfMass;
    computedInertia_ = ComputeInertia();
    PlaceAtTransform();
    // Everything below differs from what the new body has, so SyncSettings sets it all.
    appliedMass_ = -1.0f;
    appliedKinematic_ = !isKinematic;
    appliedGravity_ = !useGravity;
    appliedConstraints_ = RigidbodyConstraints(~uint32_t(constraints));
    SyncSettings();
    return body_.get();
}

// The order matters. The centre goes first, because moving it changes the inertia that the mass
// step applies; the kinematic switch comes before gravity, because adding the body back to the
// world touches its gravity.
void Rigidbody::SyncSettings() {
    if (!body_) return;
    // Runs before the comparisons, since a NaN differs from everything and would count as a change
    // to apply.
    RefuseBrokenSettings();
    bool massChanged = false;
    if (centerOfMass != appliedCenter_) {
        ShiftCenter(inWorld_ ? PhysicsWorld::IfExists() : nullptr);
        // The mass itself may be the same, but ShiftCenter has worked out a new inertia that
        // Bullet has yet to get.
        massChanged = true;
    }
    const float m = std::max(mass, kMinMass);
    if (m != appliedMass_) {
        appliedMass_ = m;
        massChanged = true;
    }
    if (isKinematic != appliedKinematic_) {
        const bool wasKinematic = appliedKinematic_;
        appliedKinematic_ = isKinematic;
        PhysicsWorld* w = inWorld_ ? PhysicsWorld::IfExists() : nullptr;
        // The body is out of the world while its flags, mass and group change, because its
        // broadphase proxy keeps the group and mask it was added with.
        if (w) w->native().removeRigidBody(body_.get());
        int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags);
        ApplyMassProperties();
        // The call above has just applied mass and inertia, so the later check need not repeat it.
        massChanged = false;
        if (w) {
            // Group 0 means no colliders, with the phantom sphere as the shape. A body with two
            // solid children gets 1, or 4 when kinematic.
            group_ = childShapes_.empty() ? 0 : isKinematic ? PhysicsWorld::kKinematicSolid : PhysicsWorld::kDynamicSolid;
            w->native().addRigidBody(body_.get(), group_, PhysicsWorld::MaskOf(group_));
        }
        // A kinematic body is kept from falling asleep, and the velocities it had as a dynamic
        // body are cleared so that they do not linger.
        if (isKinematic) {
            body_->forceActivationState(DISABLE_DEACTIVATION);
            body_->setLinearVelocity(btVector3(0, 0, 0));
            body_->setAngularVelocity(btVector3(0, 0, 0));
        } else if (wasKinematic && body_->getActivationState() == DISABLE_DEACTIVATION) {
            // It has to be forced: setActivationState does nothing on a body in
            // DISABLE_DEACTIVATION, which would then stay awake for good.
            body_->forceActivationState(ACTIVE_TAG);
        }
        appliedGravity_ = !useGravity;  // adding the body back set Bullet's gravity on it
    }
    if (massChanged) ApplyMassProperties();
    if (useGravity != appliedGravity_) {
        appliedGravity_ = useGravity;
        // The flag stops Bullet from putting the world's gravity on this body when it is added or
        // when that gravity changes; the zero set below then lasts.
        const int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        body_->setFlags(useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(useGravity ? ToBt(PhysicsWorld::Get().gravity()) : btVector3(0, 0, 0));
    }
    if (constraints != appliedConstraints_) {
        appliedConstraints_ = constraints;
        // A factor of 0 blocks solver and force changes along that world axis. Frozen rotation is
        // not covered here; ApplyFreezes takes it out of the velocity after the solve.
        body_->setLinearFactor(btVector3(constraints & FreezePositionX ? 0.0f : 1.0f,
                                         constraints & FreezePositionY ? 0.0f : 1.0f,
                                         constraints & FreezePositionZ ? 0.0f : 1.0f));
    }
}

// A NaN, infinite or non-positive mass, or a centre of mass off at infinity, would leave the
// body broken for good: the last good value stays.
void Rigidbody::RefuseBrokenSettings() {
    if (!SoundMass(mass)) {
        // On a new body appliedMass_ is still -1, so a bad mass becomes 1 kg. Once 50 kg has been
        // applied, a later NaN goes back to 50.
        const float kept = appliedMass_ > 0.0f ? appliedMass_ : 1.0f;
        log::Error("{}: Rigidbody mass {} refused, keeping {} kg", gameObject().Path(), mass, kept);
        mass = kept;
    }
    if (!vec::IsFinite(centerOfMass)) {
        log::Error("{}: Rigidbody centre of mass ({}, {}, {}) refused", gameObject().Path(), centerOfMass.x,
                   centerOfMass.y, centerOfMass.z);
        centerOfMass = appliedCenter_;
    }
}

// Game code's numbers for the body: one with a NaN or an infinity in it is refused.
bool Rigidbody::Finite(Vec3 v, const char* what) const {
    if (vec::IsFinite(v)) return true;
    log::Error("{}: Rigidbody {} ({}, {}, {}) refused", gameObject().Path(), what, v.x, v.y, v.z);
    return false;
}

// A kinematic body gets zero mass, which Bullet treats as infinite. Otherwise the computed inertia
// is per kilogram and is scaled by the mass, while a custom one is used as given: 0.004 per
// kilogram at 50 kg gives 0.2.
void Rigidbody::ApplyMassProperties() {
    if (isKinematic) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const Vec3 inertia = customInertia_ ? *customInertia_ : computedInertia_ * appliedMass_;
        body_->setMassProps(appliedMass_, ToBt(inertia));
    }
    // setMassProps changes just the local inverse inertia. The world-space tensor is refreshed
    // here, or a torque impulse before the next step would use the old one.
    body_->updateInertiaTensor();
}

// Moves the Bullet origin to the new centre; the object, both velocities and the shape stay.
void Rigidbody::ShiftCenter(PhysicsWorld* w) {
    // Moving the centre from (0, 0, 0) to (0, -0.5, 0) lowers the Bullet origin by 0.5 along the
    // object's own y axis and raises each child by 0.5 within the body, so the shapes stay where
    // they were in the world.
    const Vec3 delta = centerOfMass - appliedCenter_;
    appliedCenter_ = centerOfMass;
    btTransform t = body_->getWorldTransform();
    const btVector3 shift = t.getBasis() * ToBt(delta);
    t.setOrigin(t.getOrigin() + shift);
    body_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one; left behind, it would turn the shift into motion.
    btTransform it = body_->getInterpolationWorldTransform();
    it.setOrigin(it.getOrigin() + shift);
    body_->setInterpolationWorldTransform(it);
    if (shape_->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        auto* compound = static_cast<btCompoundShape*>(shape_.get());
        const int n = compound->getNumChildShapes();
        for (int i = 0; i < n; ++i) {
            btTransform c = compound->getChildTransform(i);
            c.setOrigin(c.getOrigin() - ToBt(delta));
            // The last argument recomputes the compound's bounds, which is enough to do once,
            // after the last child.
            compound->updateChildTransform(i, c, i + 1 == n);
        }
    }
    computedInertia_ = ComputeInertia();
    if (w) w->native().updateSingleAabb(body_.get());
}

// Per kilogram, about the centre of mass, in the object's axes; products of inertia are left
// out so that the Bullet body's axes stay the object's.
Vec3 Rigidbody::ComputeInertia() const {
    // A solid sphere has 2/5 r² per kilogram, so a radius of 0.1 gives 0.004 about each axis.
    if (childMass_.empty()) return Vec3(0.4f * kPhantomRadius * kPhantomRadius);
    Vec3 inertia(0.0f);
    for (const ChildMass& c : childMass_) {
        const glm::mat3 r = glm::mat3_cast(c.rotation);
        const Vec3 d = c.centroid - appliedCenter_;
        const float d2 = glm::dot(d, d);
        // For axis k, the part's own moments are turned into the object's axes, then the parallel
        // axis theorem adds the squared distance from that axis. A part with share 0.5 whose
        // centroid is 1 along x from the centre adds 0.5 to y and z and nothing to x.
        for (int k = 0; k < 3; ++k) {
            float rotated = 0.0f;
            for (int j = 0; j < 3; ++j) rotated += r[j][k] * r[j][k] * c.unitInertia[j];
            inertia[k] += c.share * (rotated + d2 - d[k] * d[k]);
        }
    }
    // The floor matters because Bullet reads a moment of exactly zero as infinite, and the body
    // could not be turned about that axis.
    return glm::max(inertia, Vec3(1e-9f));
}

// Gives the pose of an object in this body's axes, plus the matrix between them. Multiplying local
// transforms keeps that matrix bit for bit the same while the body moves, so PreStep's exact
// comparison does not see the body's own motion as a changed collider.
void Rigidbody::RelativeTo(const GameObject& go, Vec3& position, Quat& rotation, glm::mat4& chain) const {
    chain = glm::mat4(1.0f);
    rotation = kIdentity;
    position = Vec3(0.0f);
    const GameObject* self = &gameObject();
    if (&go == self) return;
    const Transform* path[32];
    int n = 0;
    const GameObject* g = &go;
    // Collects transforms from the object upwards until it meets this body, the root or 32 levels.
    // Ending anywhere but at this body selects the world-pose route below.
    for (; g && g != self && n < 32; g = g->parent()) path[n++] = &g->transform();
    if (g != self) {
        // Not below this body (or absurdly deep): work it out from world poses.
        const Quat inv = glm::inverse(transform().rotation());
        rotation = glm::normalize(inv * go.transform().rotation());
        position = inv * (go.transform().position() - transform().position());
        chain = transform().worldToLocalMatrix() * go.transform().localToWorldMatrix();
        return;
    }
    // The path was filled from the child upwards, so it is read backwards to multiply the
    // outermost transform first.
    for (int i = n - 1; i >= 0; --i) {
        chain = chain * LocalMatrix(*path[i]);
        rotation = rotation * path[i]->localRotation();
    }
    rotation = glm::normalize(rotation);
    // The body's own scale is not in the chain, and Bullet poses carry none, so it is applied to
    // the offset here: a child at x = 1 under a body scaled by 2 sits at x = 2.
    position = transform().lossyScale() * Vec3(chain[3]);
}

void Rigidbody::Rebuild(PhysicsWorld& w) {
    EnsureNative();
    // Drops the slots DetachChild left empty. From here on children_, seen_ and the compound's
    // children share one index.
    std::erase(children_, nullptr);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<ChildMass> masses;
    seen_.clear();
    std::unique_ptr<btCollisionShape> shape;
    if (!children_.empty()) {
        // The first argument turns on the compound's bounding-box tree, used here for more than
        // four children.
        auto compound = std::make_unique<btCompoundShape>(children_.size() > 4, int(children_.size()));
        float totalVolume = 0.0f;
        for (Collider* c : children_) {
            ChildSeen seen;
            seen.key = c->Key();
            seen.scale = c->transform().lossyScale();
            Vec3 position;
            Quat rotation;
            RelativeTo(c->gameObject(), position, rotation, seen.relative);
            ShapeBuild b;
            std::unique_ptr<btCollisionShape> child;
            if (c->Build(seen.scale, b) && b.shape) {
                child = std::move(b.shape);
            } else {
                // A collider that yields no shape still takes a slot; leaving it out would shift
                // the later child indices and make ChildAt name the wrong collider.
                child = std::make_unique<btEmptyShape>();
                b.volume = 0.0f;
            }
            const btTransform inObject = bt::Pose(position, rotation) * b.offset;
            ChildMass cm;
            cm.centroid = FromBt(inObject.getOrigin());
            cm.rotation = bt::RotationOf(inObject);
            cm.unitInertia = FromBt(b.unitInertia);
            cm.share = b.volume;
            // The volumes become shares of the mass once all are summed: 1 and 3 turn into 0.25
            // and 0.75.
            totalVolume += b.volume;
            btTransform inBody = inObject;
            // Bullet places children relative to the centre of mass, while the centroids kept for
            // the inertia stay relative to the object.
            inBody.setOrigin(inObject.getOrigin() - ToBt(appliedCenter_));
            compound->addChildShape(inBody, child.get());
            shapes.push_back(std::move(child));
            masses.push_back(cm);
            seen_.push_back(seen);
        }
        // Uniform density; colliders with no volume share the mass equally.
        for (ChildMass& cm : masses)
            cm.share = totalVolume > 0.0f ? cm.share / totalVolume : 1.0f / float(masses.size());
        shape = std::move(compound);
    } else {
        shape = std::make_unique<btSphereShape>(kPhantomRadius);
    }

    if (inWorld_) w.native().removeRigidBody(body_.get());
    // The body is pointed at the new shape before the assignments below destroy the old one. The
    // compound does not own its children, so childShapes_ keeps them alive.
    body_->setCollisionShape(shape.get());
    shape_ = std::move(shape);
    childShapes_ = std::move(shapes);
    childMass_ = std::move(masses);
    computedInertia_ = ComputeInertia();
    ApplyMassProperties();
    if (inWorld_) {
        group_ = childShapes_.empty() ? 0 : isKinematic ? PhysicsWorld::kKinematicSolid : PhysicsWorld::kDynamicSolid;
        w.native().addRigidBody(body_.get(), group_, PhysicsWorld::MaskOf(group_));
        if (!useGravity) body_->setGravity(btVector3(0, 0, 0));
    } else {
        AddToWorld(w);
    }
    if (isKinematic) body_->forceActivationState(DISABLE_DEACTIVATION);
    // A sleeping body would otherwise not react to its new shape until something else woke it.
    body_->activate(true);
}

// With the object at height 1, unrotated, and a centre of (0, -0.5, 0), the Bullet origin goes to
// height 0.5. Setting both poses alike implies no motion, and keeping the matrix stops PreStep
// from taking this placement for a teleport.
void Rigidbody::PlaceAtTransform() {
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    const btTransform pose = bt::Pose(p + q * appliedCenter_, q);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    writtenMatrix_ = transform().localToWorldMatrix();
}

void Rigidbody::AddToWorld(PhysicsWorld& w) {
    if (inWorld_) return;
    EnsureNative();
    // Comes before the placement, which uses the applied centre, and while inWorld_ is still
    // false, so a kinematic switch does not try to remove a body that is not there.
    SyncSettings();
    PlaceAtTransform();  // wherever the object was moved to while out of the world
    group_ = childShapes_.empty() ? 0 : isKinematic ? PhysicsWorld::kKinematicSolid : PhysicsWorld::kDynamicSolid;
    w.native().addRigidBody(body_.get(), group_, PhysicsWorld::MaskOf(group_));
    if (!useGravity) body_->setGravity(btVector3(0, 0, 0));
    inWorld_ = true;
    if (isKinematic) body_->forceActivationState(DISABLE_DEACTIVATION);
    // This leaves a kinematic body's DISABLE_DEACTIVATION alone, since activate goes through
    // setActivationState, which does not change that state.
    body_->activate(true);
}

// The Bullet body, its shape and its velocities are kept, ready for AddToWorld.
void Rigidbody::RemoveFromWorld(PhysicsWorld& w) {
    if (!inWorld_) return;
    w.native().removeRigidBody(body_.get());
    inWorld_ = false;
}

bool Rigidbody::Ignores(const Rigidbody& other) const {
    return std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end();
}

// The exception is kept on both components and both Bullet bodies. Asking for the state already in
// force returns early, so neither list gets duplicates.
void Rigidbody::SetIgnored(Rigidbody& other, bool ignore) {
    if (&other == this || Ignores(other) == ignore) return;
    // The Bullet bodies live as long as the components, through every kinematic switch and
    // reshape, so the exception set on them once holds until it is lifted here.
    EnsureNative();
    other.EnsureNative();
    if (ignore) {
        ignored_.push_back(&other);
        other.ignored_.push_back(this);
    } else {
        std::erase(ignored_, &other);
        std::erase(other.ignored_, this);
    }
    body_->setIgnoreCollisionCheck(other.body_.get(), ignore);
    other.body_->setIgnoreCollisionCheck(body_.get(), ignore);
    PhysicsWorld* w = PhysicsWorld::IfExists();
    if (!w) return;
    if (ignore) {
        // Contacts already made would otherwise still push the two apart.
        btBroadphaseProxy* pa = body_->getBroadphaseHandle();
        // Either proxy is null while its body is out of the world, and then there is no pair to
        // clear.
        btBroadphaseProxy* pb = other.body_->getBroadphaseHandle();
        btOverlappingPairCache* pairs = w->native().getPairCache();
        if (pa && pb)
            if (btBroadphasePair* pair = pairs->findPair(pa, pb)) pairs->cleanOverlappingPair(*pair, w->native().getDispatcher());
    }
    if (inWorld_) body_->activate(true);
    if (other.inWorld_) other.body_->activate(true);
}

// Changes the list alone; the compound gets the collider at the next Rebuild.
void Rigidbody::AttachChild(Collider& c) {
    if (std::find(children_.begin(), children_.end(), &c) == children_.end()) children_.push_back(&c);
}

// Leaves a null in the slot instead of erasing it, so the other indices still match the compound
// Bullet is using. PreStep finds the null and rebuilds.
void Rigidbody::DetachChild(Collider& c) { std::replace(children_.begin(), children_.end(), &c, static_cast<Collider*>(nullptr)); }

void Rigidbody::AttachTrigger(Collider& c) {
    if (std::find(triggers_.begin(), triggers_.end(), &c) == triggers_.end()) triggers_.push_back(&c);
}

void Rigidbody::DetachTrigger(Collider& c) { std::erase(triggers_, &c); }

// Null for an index out of range, and also for a slot whose collider was detached since the last
// rebuild.
Collider* Rigidbody::ChildAt(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[index] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The step

void Rigidbody::PreStep(PhysicsWorld& w) {
    if (!inWorld_) return;
    SyncSettings();

    bool rebuild = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        Collider* c = children_[i];
        if (!c) {
            rebuild = true;
            continue;
        }
        if (c->isTrigger) {
            // A solid child that was switched to a trigger is handed back to the world to be
            // placed anew.
            w.Replace(*c);
            continue;
        }
        ChildSeen now;
        now.key = c->Key();
        now.scale = c->transform().lossyScale();
        Vec3 position;
        Quat rotation;
        if (&c->gameObject() != &gameObject()) RelativeTo(c->gameObject(), position, rotation, now.relative);
        const ChildSeen& was = seen_[i];
        // The comparison is exact: any difference in shape, scale or relative placement rebuilds
        // the whole compound.
        if (!(now.key == was.key) || now.scale != was.scale || now.relative != was.relative) rebuild = true;
    }
    if (rebuild) Rebuild(w);
    for (Collider* c : triggers_) c->SyncBodyTrigger(w);

    // Game code moved the Transform: a teleport; to nowhere (NaN, infinity) it is undone.
    if (transform().localToWorldMatrix() != writtenMatrix_ &&
        (!vec::IsFinite(transform().position()) || !vec::IsFinite(transform().rotation()))) {
        log::Error("{}: a Transform moved to a position or rotation that is not finite is put back",
                   gameObject().Path());
        const btTransform& t = body_->getWorldTransform();
        const Quat q = bt::RotationOf(t);
        transform().SetPositionAndRotation(FromBt(t.getOrigin()) - q * appliedCenter_, q);
        // Now the matrices match again, so the teleport branch below is skipped.
        writtenMatrix_ = transform().localToWorldMatrix();
    }
    if (transform().localToWorldMatrix() != writtenMatrix_) {
        // A move asked for before the Transform was set is older than the teleport: dropped.
        if (transform().localToWorldMatrix() != moveAskedAt_) {
            // MovePosition followed by setting the Transform leaves moveAskedAt_ on the old
            // matrix, and the move is dropped. Setting the Transform first and then calling
            // MovePosition makes them equal, and the move is kept.
            movePosition_.reset();
            moveRotation_.reset();
        }
        const Vec3 p = transform().position();
        const Quat q = transform().rotation();
        const btTransform pose = bt::Pose(p + q * appliedCenter_, q);
        body_->setWorldTransform(pose);
        // With both poses equal, a teleported kinematic body gets no velocity from the jump.
        body_->setInterpolationWorldTransform(pose);
        writtenMatrix_ = transform().localToWorldMatrix();
        if (group_) w.native().updateSingleAabb(body_.get());  // in no group: nothing reads them
        body_->activate(true);
    }
    if (movePosition_ || moveRotation_) {
        // This runs after the teleport has been taken in, so whichever half was not asked for
        // comes from the body's new pose.
        const Quat q = moveRotation_ ? *moveRotation_ : rotation();
        const Vec3 p = movePosition_ ? *movePosition_ : position();
        const btTransform pose = bt::Pose(p + q * appliedCenter_, q);
        body_->setWorldTransform(pose);
        // A kinematic body keeps where it was, so Bullet gives it the velocity of the move.
        if (!isKinematic) body_->setInterpolationWorldTransform(pose);
        movePosition_.reset();
        moveRotation_.reset();
        // Tells PostStep to write a kinematic body's Transform, which it otherwise leaves alone.
        moved_ = true;
        if (group_) w.native().updateSingleAabb(body_.get());  // in no group: nothing reads them
        body_->activate(true);
    }
    if (!isKinematic && (pendingForce_ != Vec3(0.0f) || pendingTorque_ != Vec3(0.0f))) {
        // Bullet keeps these for every sub-step of this step, then clears them.
        body_->applyCentralForce(ToBt(pendingForce_));
        body_->applyTorque(ToBt(pendingTorque_));
    }
    // Cleared for a kinematic body too, so forces gathered before a switch do not burst out when
    // it turns dynamic again.
    pendingForce_ = pendingTorque_ = Vec3(0.0f);
    wasActive_ = body_->isActive();
}

void Rigidbody::PostStep() {
    if (!inWorld_) return;
    // Testing the state before the step as well gets the final pose of a body that fell asleep
    // during it written out.
    const bool write = isKinematic ? moved_ : (wasActive_ || body_->isActive());
    moved_ = false;
    if (!write) return;
    const btTransform& t = body_->getWorldTransform();
    const Quat q = bt::RotationOf(t);
    transform().SetPositionAndRotation(FromBt(t.getOrigin()) - q * appliedCenter_, q);
    // Reads the matrix back from the Transform instead of using the Bullet pose, as rounding
    // between the two would look like a teleport next step.
    writtenMatrix_ = transform().localToWorldMatrix();
}

// Snapshot from which subStepStartVelocity answers after the solver has changed the velocities.
void Rigidbody::BeginSubStep() {
    startVelocity_ = FromBt(body_->getLinearVelocity());
    startAngularVelocity_ = FromBt(body_->getAngularVelocity());
    startCenter_ = FromBt(body_->getCenterOfMassPosition());
}

// Linear velocity plus spin: turning at 1 rad/s about y, a point 1 along x from the centre moves
// at 1 towards -z.
Vec3 Rigidbody::subStepStartVelocity(Vec3 worldPoint) const {
    return startVelocity_ + glm::cross(startAngularVelocity_, worldPoint - startCenter_);
}

void Rigidbody::AfterSolve(float dt) {
    btVector3 v = body_->getLinearVelocity();
    btVector3 w = body_->getAngularVelocity();
    // A drag of 0.5 over 1/120 s keeps about 0.9958 of the speed. The outer clamp makes a huge
    // drag stop the body instead of reversing it, and a negative drag counts as none.
    v *= std::max(0.0f, 1.0f - std::max(0.0f, drag) * dt);
    w *= std::max(0.0f, 1.0f - std::max(0.0f, angularDrag) * dt);
    const float limit = std::max(0.0f, maxAngularVelocity);
    const float speed = w.length();
    // The limit is at least 0, so speed is above zero whenever this divides.
    if (speed > limit) w *= limit / speed;
    body_->setLinearVelocity(v);
    body_->setAngularVelocity(w);
    if (constraints) ApplyFreezes();
    // Comes last, because the sweep must follow the velocities left after drag, the spin limit and
    // the freezes.
    StopAtSurfaces(dt);
}

namespace {

// The sweep meets static and kinematic solids only, never this body itself.
struct SurfaceSweep : btCollisionWorld::ClosestConvexResultCallback {
    // The two zero points fill the base class's start and end, which the sweep does not take its
    // path from; only the hit's normal and fraction are read afterwards.
    explicit SurfaceSweep(const btCollisionObject* self)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), self_(self) {
        m_collisionFilterGroup = PhysicsWorld::kDynamicSolid;
        m_collisionFilterMask = PhysicsWorld::kStaticSolid | PhysicsWorld::kKinematicSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Asking both objects honours the exceptions made by SetIgnored, and the contact response
        // test leaves out objects that do not push back.
        return o != self_ && o->hasContactResponse() && self_->checkCollideWith(o) && o->checkCollideWith(self_) &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

}  // namespace

void Rigidbody::StopAtSurfaces(float dt) {
    // The shape is a compound just when the body has colliders, so one with the phantom sphere
    // alone is not swept.
    if (isKinematic || !inWorld_ || dt <= 0.0f || shape_->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
    PhysicsWorld* w = PhysicsWorld::IfExists();
    if (!w) return;
    const auto* compound = static_cast<const btCompoundShape*>(shape_.get());
    const btTransform from = body_->getWorldTransform();
    btTransform to;
    // Predicts the pose at the end of the sub-step, spin included, so a part far from the centre
    // is swept along its own path.
    btTransformUtil::integrateTransform(from, body_->getLinearVelocity(), body_->getAngularVelocity(), dt, to);
    // The part that would go deepest past a surface decides: how far along its normal the body
    // may still come this sub-step.
    float limitApproach = 0.0f, wantedApproach = 0.0f;
    btVector3 limitNormal(0, 0, 0);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConvex()) continue;
        const btTransform a = from * compound->getChildTransform(i);
        const btTransform b = to * compound->getChildTransform(i);
        const btVector3 motion = b.getOrigin() - a.getOrigin();
        const float length = motion.length();
        if (length < 1e-6f) continue;
        // Its reach along the motion: a discrete step this short cannot go deep into anything.
        btVector3 lo, hi;
        child->getAabb(btTransform::getIdentity(), lo, hi);
        // The transposed rotation is its inverse, which brings the world direction into the part's
        // own axes, where its bounds were taken.
        const btVector3 dir = a.getBasis().transpose() * (motion / length);
        const btVector3 half = 0.5f * (hi - lo);
        // Half the bounding box's extent along the motion. With half sizes (0.5, 0.5, 1) moving
        // along z the reach is 1, so sweeping starts at 0.5 per sub-step, or 60 m/s at 1/120 s.
        const float reach = std::fabs(dir.x()) * half.x() + std::fabs(dir.y()) * half.y() + std::fabs(dir.z()) * half.z();
        if (length < kSweepShare * reach) continue;
        SurfaceSweep sweep(body_.get());
        // Allowing no penetration: a part that would end a sub-step just inside a mesh, which
        // has no inside, can start the next one underneath it.
        w->native().convexSweepTest(static_cast<const btConvexShape*>(child), a, b, sweep, 0.0f);
        if (!sweep.hasHit()) continue;
        btVector3 n = sweep.m_hitNormalWorld.normalized();
        // A mesh is met from either side: one reached along the motion faces against it. One
        // touched already (fraction 0) keeps its normal, so a body leaving it is let go.
        if (sweep.m_closestHitFraction > 0.0f && n.dot(motion) > 0.0f) n = -n;
        // Distance travelled into the surface; positive means towards it.
        const float approach = -motion.dot(n);
        if (approach <= 0.0f) continue;  // moving off it or along it
        const float allowed = sweep.m_closestHitFraction * approach;
        // Keeps the part with the largest overshoot. Moving 1 straight at a surface and hitting at
        // fraction 0.25 allows 0.25 and overshoots by 0.75.
        if (approach - allowed > wantedApproach - limitApproach) {
            wantedApproach = approach;
            limitApproach = allowed;
            limitNormal = n;
        }
    }
    // Both are still 0 when nothing was hit. For an overshoot of 0.75 at 1/120 s, the line below
    // takes 90 m/s off an approach of 120, and the remaining 30 covers just the allowed 0.25.
    if (wantedApproach <= limitApproach) return;
    // An inelastic landing: the speed into the surface beyond what reaches it goes; the speed
    // along it stays, and the contact takes over from the next sub-step.
    body_->setLinearVelocity(body_->getLinearVelocity() + limitNormal * ((wantedApproach - limitApproach) / dt));
}

// Rotation is frozen about the body's own axes, position along the world's.
void Rigidbody::ApplyFreezes() {
    if (constraints & FreezeRotation)
        body_->setAngularVelocity(ToBt(WithoutFrozenAxes(FromBt(body_->getAngularVelocity()))));
    if (constraints & FreezePosition) {
        btVector3 v = body_->getLinearVelocity();
        if (constraints & FreezePositionX) v.setX(0.0f);
        if (constraints & FreezePositionY) v.setY(0.0f);
        if (constraints & FreezePositionZ) v.setZ(0.0f);
        body_->setLinearVelocity(v);
    }
}

Vec3 Rigidbody::WithoutFrozenAxes(Vec3 angular) const {
    if (!body_) return angular;
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    for (int k = 0; k < 3; ++k) {
        // Relies on the Y and Z rotation bits directly following FreezeRotationX.
        if (!(uint32_t(constraints) & (uint32_t(FreezeRotationX) << k))) continue;
        const Vec3 axis = FromBt(basis.getColumn(k));
        // Removes the part of the spin along this axis. The basis columns are perpendicular, so
        // taking out one leaves the others as they were.
        angular -= axis * glm::dot(axis, angular);
    }
    return angular;
}

// ---------------------------------------------------------------------------------------------
// Game code's side

Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vec3(0.0f); }

// Takes effect on the Bullet body at once, making it if needed, so velocity() returns the new
// value straight away.
void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v, "velocity")) return;
    EnsureNative();
    body_->setLinearVelocity(ToBt(v));
    Wake();
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vec3(0.0f); }

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w, "angular velocity")) return;
    EnsureNative();
    body_->setAngularVelocity(ToBt(w));
    Wake();
}

// Between steps, a Transform game code has just moved is where the body goes next: a rotation
// worked out from rotation() and handed to MoveRotation then builds on the teleport instead of
// undoing it.
bool Rigidbody::TeleportPending() const {
    // During a sub-step the Transform still holds the pose from before the step, as PostStep has
    // yet to write it, so the Bullet body is the one to ask.
    PhysicsWorld* w = PhysicsWorld::IfExists();
    return !(w && w->inSubStep()) && transform().localToWorldMatrix() != writtenMatrix_;
}

Vec3 Rigidbody::position() const {
    if (!inWorld_ || TeleportPending()) return transform().position();
    const btTransform& t = body_->getWorldTransform();
    return FromBt(t.getOrigin()) - bt::RotationOf(t) * appliedCenter_;
}

Quat Rigidbody::rotation() const {
    return inWorld_ && !TeleportPending() ? bt::RotationOf(body_->getWorldTransform()) : transform().rotation();
}

// Uses the field, not appliedCenter_, so a centre just set shows before it is synced.
Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass; }

// A custom tensor is returned as set, whatever the mass; the computed one follows the current mass
// field, with the same floor SyncSettings uses.
Vec3 Rigidbody::inertiaTensor() const {
    if (customInertia_) return *customInertia_;
    return computedInertia_ * std::max(mass, kMinMass);
}

void Rigidbody::SetInertiaTensor(Vec3 moments) {
    if (!Finite(moments, "inertia tensor")) return;
    customInertia_ = glm::max(moments, Vec3(1e-9f));
    if (body_) ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_.reset();
    if (body_) ApplyMassProperties();
}

void Rigidbody::Wake() {
    if (body_) body_->activate(true);
}

// Syncing first makes a mass or kinematic switch written just before a force count for that force.
// The result is false for a kinematic body, and the callers then drop the push.
bool Rigidbody::Writable() {
    EnsureNative();
    // Inside a sub-step (an action) the body keeps the set-up it started the step with.
    PhysicsWorld* w = PhysicsWorld::IfExists();
    if (!w || !w->inSubStep()) SyncSettings();
    return !appliedKinematic_;
}

namespace {
// Force and Acceleration last the whole fixed step; asked for inside a sub-step (from a Bullet
// action), they last what is left of it, so they go in as that sub-step's impulse.
void Push(btRigidBody& body, Vec3& pendingForce, Vec3& pendingTorque, Vec3 force, Vec3 torque) {
    PhysicsWorld* w = PhysicsWorld::IfExists();
    if (w && w->inSubStep()) {
        // A force of 10 in a 1/120 s sub-step goes in as an impulse of about 0.083. Outside
        // sub-steps it adds up until PreStep hands the total to Bullet.
        const float dt = w->subStepDelta();
        body.applyCentralImpulse(ToBt(force * dt));
        body.applyTorqueImpulse(ToBt(torque * dt));
    } else {
        pendingForce += force;
        pendingTorque += torque;
    }
}
}  // namespace

void Rigidbody::AddForce(Vec3 force) { AddForce(force, ForceMode::Force); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force, "force") || !Writable()) return;
    switch (mode) {
        case ForceMode::Force: Push(*body_, pendingForce_, pendingTorque_, force, Vec3(0.0f)); break;
        // Multiplying by the mass cancels Bullet's division by it: an acceleration of 2 on 50 kg
        // is a force of 100. VelocityChange does the same with an impulse.
        case ForceMode::Acceleration: Push(*body_, pendingForce_, pendingTorque_, force * appliedMass_, Vec3(0.0f)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * appliedMass_)); break;
    }
    Wake();
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!Finite(force, "force") || !Finite(worldPoint, "force position") || !Writable()) return;
    // Bullet takes the lever arm from the centre of mass, not from the object's origin.
    const Vec3 r = worldPoint - FromBt(body_->getCenterOfMassPosition());
    switch (mode) {
        case ForceMode::Force: Push(*body_, pendingForce_, pendingTorque_, force, glm::cross(r, force)); break;
        case ForceMode::Acceleration:
            Push(*body_, pendingForce_, pendingTorque_, force * appliedMass_, glm::cross(r, force * appliedMass_));
            break;
        case ForceMode::Impulse: body_->applyImpulse(ToBt(force), ToBt(r)); break;
        case ForceMode::VelocityChange: body_->applyImpulse(ToBt(force * appliedMass_), ToBt(r)); break;
    }
    Wake();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Finite(torque, "torque") || !Writable()) return;
    switch (mode) {
        case ForceMode::Force: Push(*body_, pendingForce_, pendingTorque_, Vec3(0.0f), torque); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: R I R^T a.
            const Quat q = rotation();
            const btVector3& inv = body_->getInvInertiaDiagLocal();
            // Bullet stores inverse moments. An inverse of 0 means the axis cannot turn, so its
            // moment is set to 0 here, giving no torque and no division by zero.
            const Vec3 moments(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
            Push(*body_, pendingForce_, pendingTorque_, Vec3(0.0f), q * (moments * (glm::inverse(q) * torque)));
            break;
        }
        case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
        // Adds to the spin directly, so no inertia is needed.
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque)); break;
    }
    Wake();
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    if (!body_) return Vec3(0.0f);
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Just recorded here: PreStep carries it out, and a second call before then replaces the first.
// The matrix kept lets PreStep tell whether the Transform was set afterwards.
void Rigidbody::MovePosition(Vec3 p) {
    if (!Finite(p, "move position")) return;
    movePosition_ = p;
    moveAskedAt_ = transform().localToWorldMatrix();
}

void Rigidbody::MoveRotation(Quat q) {
    q = glm::normalize(q);
    // Checked after normalising, so a quaternion that the division itself spoils is refused too.
    if (!vec::IsFinite(q)) {
        log::Error("{}: Rigidbody move rotation refused: not a finite rotation", gameObject().Path());
        return;
    }
    moveRotation_ = q;
    moveAskedAt_ = transform().localToWorldMatrix();
}

// inWorld_ is tested first, which keeps body_ from being read before it exists.
bool Rigidbody::IsSleeping() const { return inWorld_ && body_->getActivationState() == ISLAND_SLEEPING; }

// Unlike Wake, this makes the Bullet body if there is none yet.
void Rigidbody::WakeUp() {
    EnsureNative();
    body_->activate(true);
}

void Rigidbody::Sleep() {
    EnsureNative();
    // Kinematic bodies are held in DISABLE_DEACTIVATION and do not sleep.
    if (isKinematic) return;
    // Without this the body would carry on with its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace fw
