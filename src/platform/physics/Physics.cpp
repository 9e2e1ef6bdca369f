/*
 * Answers ray and sphere casts against the physics world, and installs the hooks that step the
 * world and discard it on a reset. A cast normalises its direction, lets the world process its
 * changes, then runs a Bullet query whose callback screens candidates with Admits and keeps the
 * closest hit that maps to a Collider. For boxes, spheres and capsules the callback swaps in a
 * normal worked out from the hit position before the base class stores the result. The other
 * methods forward to PhysicsWorld or Rigidbody.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fw {

using bt::FromBt;
using bt::ToBt;

namespace {

static_assert(Physics::kSubSteps == PhysicsWorld::kSubSteps);

// One physics step per 60 Hz frame, so nothing judders without interpolation; Bullet splits
// it in two sub-steps of 1/120 s, which keeps 35,000 N/m wheel springs on a light vehicle stable.
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr float kLongestQuery = 1e5f;  // Bullet loses precision on longer rays

// A static-only query leaves out kinematic bodies as well as dynamic ones, and with hitTriggers it
// adds static triggers but not those on bodies.
int QueryMask(const QueryFilter& f) {
    if (f.staticOnly) return PhysicsWorld::kStaticSolid | (f.hitTriggers ? PhysicsWorld::kStaticTrigger : 0);
    int mask = PhysicsWorld::kDynamicSolid | PhysicsWorld::kStaticSolid | PhysicsWorld::kKinematicSolid;
    if (f.hitTriggers) mask |= PhysicsWorld::kBodyTrigger | PhysicsWorld::kStaticTrigger;
    return mask;
}

const Rigidbody* OwnerOf(const btCollisionObject* o) {
    if (const Rigidbody* rb = PhysicsWorld::BodyOf(o)) return rb;
    // The user pointer is a Collider only under this tag, so the tag is tested before the cast.
    // The result can be null for a collider without a body.
    if (o && o->getUserIndex() == PhysicsWorld::kColliderTag) return static_cast<const Collider*>(o->getUserPointer())->body();
    return nullptr;
}

// The cheap group test comes first, and the tag test must come before anything that reads the user
// pointer. Objects with neither tag cannot be hit.
bool Admits(const QueryFilter& f, const btBroadphaseProxy* proxy, int mask) {
    if (!(proxy->m_collisionFilterGroup & mask)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != PhysicsWorld::kBodyTag && o->getUserIndex() != PhysicsWorld::kColliderTag) return false;
    // Skips the given body and those it has been told to ignore. A collider with no owning body is
    // never skipped here.
    if (f.ignoreBody) {
        const Rigidbody* owner = OwnerOf(o);
        if (owner && (owner == f.ignoreBody || f.ignoreBody->Ignores(*owner))) return false;
    }
    if (f.ignoreUnder) {
        const Transform* t = nullptr;
        // A collider object is judged by its own transform, but a body by the body's transform as
        // a whole, whichever of its children the query would meet.
        if (o->getUserIndex() == PhysicsWorld::kColliderTag) t = &static_cast<const Collider*>(o->getUserPointer())->transform();
        else if (const Rigidbody* rb = PhysicsWorld::BodyOf(o)) t = &rb->transform();
        if (t && t->IsChildOf(*f.ignoreUnder)) return false;
    }
    return true;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet's convex casts place a hit to within a micrometre but tilt its normal by up to a
// milliradian, which a wheel's suspension would feel as a sideways push. For our primitive
// shapes the exact normal follows from where the hit is.

/// The shape that was hit (a compound's child) and its world frame.
bool HitShape(const btCollisionObject* o, int child, const btCollisionShape*& shape, btTransform& frame) {
    shape = o->getCollisionShape();
    frame = o->getWorldTransform();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Without a valid child index the part that was hit is unknown; the callers then leave
    // Bullet's own normal in place.
    if (child < 0 || child >= compound->getNumChildShapes()) return false;
    frame = frame * compound->getChildTransform(child);
    shape = compound->getChildShape(child);
    return true;
}

/// The point of a box, sphere or capsule nearest `p` (in its frame); false for other shapes.
bool NearestOnShape(const btCollisionShape* shape, const btVector3& p, btVector3& nearest, int& boxFace) {
    boxFace = -1;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            float deepest = -BT_LARGE_FLOAT;
            for (int k = 0; k < 3; ++k) {
                nearest[k] = std::clamp(p[k], -h[k], h[k]);
                // Picks the axis on which p is furthest out, or least deep. With half extents of 1
                // and p = (0.2, 1, -0.5) the values are -0.8, 0 and -0.5, so boxFace is 1.
                if (btFabs(p[k]) - h[k] > deepest) {
                    deepest = btFabs(p[k]) - h[k];
                    boxFace = k;
                }
            }
            return true;
        }
        // Here and for the capsule, nearest is on the core (the centre, or the middle segment) and
        // not on the surface, so that p - nearest points along the outward normal even for a point
        // exactly on the surface.
        case SPHERE_SHAPE_PROXYTYPE: nearest = btVector3(0, 0, 0); return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(shape);
            nearest = btVector3(0, 0, 0);
            nearest[c->getUpAxis()] = std::clamp(p[c->getUpAxis()], -c->getHalfHeight(), c->getHalfHeight());
            return true;
        }
        default: return false;
    }
}

/// The exact outward normal where a ray met a primitive at world point `hit`.
bool RayNormal(const btCollisionObject* o, int child, const btVector3& hit, btVector3& normal) {
    const btCollisionShape* shape;
    btTransform frame;
    if (!HitShape(o, child, shape, frame)) return false;
    const btVector3 p = frame.invXform(hit);
    btVector3 nearest;
    int face;
    if (!NearestOnShape(shape, p, nearest, face)) return false;
    btVector3 n(0, 0, 0);
    if (face >= 0) {
        n[face] = p[face] < 0 ? -1.0f : 1.0f;  // a point on a box is on the face it is least inside
    } else {
        n = p - nearest;
        // A point on the core gives no direction, and normalising a zero vector would yield NaN.
        if (n.length2() < 1e-12f) return false;
        n.normalize();
    }
    normal = frame.getBasis() * n;
    return true;
}

/// The exact normal and contact point for a sphere of `radius` whose centre stopped at `center`.
bool SweepNormal(const btCollisionObject* o, int child, const btVector3& center, float radius, btVector3& normal,
                 btVector3& point) {
    const btCollisionShape* shape;
    btTransform frame;
    if (!HitShape(o, child, shape, frame)) return false;
    const btVector3 p = frame.invXform(center);
    btVector3 nearest;
    int face;
    if (!NearestOnShape(shape, p, nearest, face)) return false;
    // For a box with half extents of 1 and a sphere of radius 0.5 stopped at p = (1.3, 1.4, 0),
    // nearest is (1, 1, 0), so n is (0.6, 0.8, 0) and the contact lands on the edge at (1, 1, 0).
    // Edges thus get a slanted normal, not a face's.
    btVector3 n = p - nearest;
    // This also catches a centre inside a box, where clamping returns p itself.
    if (n.length2() < 1e-12f) return false;
    n.normalize();
    normal = frame.getBasis() * n;
    point = center - normal * radius;
    return true;
}

struct RayHit : btCollisionWorld::ClosestRayResultCallback {
    RayHit(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_collisionFilterMask = QueryMask(f);
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(filter, proxy, m_collisionFilterMask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A compound reports its child, a mesh its triangle: only the first names a collider.
        const int child = ChildIndex(r.m_localShapeInfo);
        Collider* c = PhysicsWorld::ColliderAt(r.m_collisionObject, child);
        // Returning the unchanged fraction drops this hit without shortening the ray, so colliders
        // behind it can still be found.
        if (!c) return m_closestHitFraction;
        btVector3 exact;
        // The exact normal is in world axes, so it may replace Bullet's only when the flag says
        // that one is too; otherwise the base class would rotate it again.
        if (normalInWorldSpace && RayNormal(r.m_collisionObject, child, m_rayFromWorld.lerp(m_rayToWorld, r.m_hitFraction), exact))
            r.m_hitNormalLocal = exact;
        const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        // Set beside the base class's own record, so that the collider, normal and fraction
        // describe the same hit.
        collider = c;
        return f;
    }
    // Held by reference, so the filter must outlive the callback; both are used only within a
    // single query call.
    const QueryFilter& filter;
    Collider* collider = nullptr;
};

struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    SweepHit(const btVector3& from, const btVector3& to, float r, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f), radius(r) {
        m_collisionFilterMask = QueryMask(f);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(filter, proxy, m_collisionFilterMask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = ChildIndex(r.m_localShapeInfo);
        Collider* c = PhysicsWorld::ColliderAt(r.m_hitCollisionObject, child);
        if (!c) return m_closestHitFraction;
        btVector3 normal, point;
        // Interpolating between the start and end by the hit fraction gives the sphere's centre at
        // the moment of contact, which is what SweepNormal expects.
        if (normalInWorldSpace && SweepNormal(r.m_hitCollisionObject, child, m_convexFromWorld.lerp(m_convexToWorld, r.m_hitFraction),
                                              radius, normal, point)) {
            r.m_hitNormalLocal = normal;
            r.m_hitPointLocal = point;
        }
        const btScalar f = ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        collider = c;
        return f;
    }
    const QueryFilter& filter;
    float radius;
    Collider* collider = nullptr;
};

bool Prepare(Vec3& direction, float& maxDistance) {
    direction = vec::Normalized(direction);
    // Written as a negated comparison so that NaN is refused along with negative distances. A
    // distance of zero is allowed.
    if (direction == Vec3(0.0f) || !(maxDistance >= 0.0f)) return false;
    // The cap is written back to the caller, because Fill multiplies the hit fraction by it: a
    // request for 1e6 is cast over 1e5, and a fraction of 0.25 means 25,000.
    if (!std::isfinite(maxDistance) || maxDistance > kLongestQuery) maxDistance = kLongestQuery;
    return true;
}

void Fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float fraction, float maxDistance) {
    hit.point = FromBt(point);
    hit.normal = vec::Normalized(FromBt(normal));
    // For a sphere cast this is how far the centre travelled, not the distance from the origin to
    // the contact point.
    hit.distance = fraction * maxDistance;
    hit.collider = c;
    hit.rigidbody = c->body();
}

}  // namespace

void Physics::Install() {
    // Hooks are added once per process; a second set would step the world twice per frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Time::SetFixedDeltaTime(kFixedStep);
    Engine::Get().AddHook(HookPhase::Physics, [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
    Engine::Get().AddHook(HookPhase::Reset, [] {
        PhysicsWorld::Discard();
        Time::SetFixedDeltaTime(kFixedStep);  // the reset put the clock back to its defaults
    });
}

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(Vec3 g) { PhysicsWorld::Get().SetGravity(g); }
std::vector<Rigidbody*> Physics::Bodies() {
    // Asks for the world only if there is one, so listing bodies yields an empty list when there
    // is none.
    const PhysicsWorld* world = PhysicsWorld::IfExists();
    return world ? world->bodies() : std::vector<Rigidbody*>{};
}
void Physics::IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) { a.SetIgnored(b, ignore); }
bool Physics::GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b) { return a.Ignores(b); }
uint64_t Physics::stepCount() { return PhysicsWorld::Get().stepCount(); }
float Physics::subStepDelta() { return PhysicsWorld::Get().subStepDelta(); }
bool Physics::inSubStep() { return PhysicsWorld::IfExists() && PhysicsWorld::IfExists()->inSubStep(); }
btDiscreteDynamicsWorld* Physics::NativeWorld() { return &PhysicsWorld::Get().native(); }
void Physics::AddAction(btActionInterface* action) { PhysicsWorld::Get().AddAction(action); }

void Physics::RemoveAction(btActionInterface* action) {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveAction(action);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
    if (!Prepare(direction, maxDistance)) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.ProcessChanges();
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    // One callback serves both routes: when RayTestSolids returns false, the same object goes on
    // to the world's full ray test.
    RayHit cb(from, to, filter);
    // Triggers are not in the grid, and are rarely asked for.
    if (filter.hitTriggers || !w.RayTestSolids(from, to, cb)) w.native().rayTest(from, to, cb);
    // The collider is checked as well because Fill dereferences it. On a miss, hit keeps whatever
    // the caller had in it.
    if (!cb.hasHit() || !cb.collider) return false;
    Fill(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, maxDistance);
    return true;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                         const QueryFilter& filter) {
    if (!Prepare(direction, maxDistance) || !(radius > 0.0f)) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.ProcessChanges();
    // The shape can live on the stack, since the sweep uses it only during the call and it is
    // never added to the world.
    btSphereShape sphere(radius);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    SweepHit cb(from, to, radius, filter);
    w.native().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit() || !cb.collider) return false;
    Fill(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, maxDistance);
    return true;
}

}  // namespace fw
