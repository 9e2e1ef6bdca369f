#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace fw {
namespace {

using bt::FromBt;
using bt::ToBt;

PhysicsWorld* gWorld = nullptr;
constexpr int kContactPoolSize = 256;  // touching pairs (and their algorithms) before the heap

Rigidbody* OwnerBody(const btCollisionObject* o) {
    if (Rigidbody* rb = PhysicsWorld::BodyOf(o)) return rb;
    if (o && o->getUserIndex() == PhysicsWorld::kColliderTag)
        return static_cast<const Collider*>(o->getUserPointer())->body();
    return nullptr;
}

// The group masks, plus: a body's own triggers never meet its own shape.
struct GroupFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        Rigidbody* b0 = OwnerBody(static_cast<const btCollisionObject*>(p0->m_clientObject));
        return !b0 || b0 != OwnerBody(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Bullet's island pass walks every object in the world twice per sub-step to number the ones
// that move, though hundreds of still colliders never take part in an island. The moving ones'
// places in the world's list are kept here and only looked for again when an object is added
// or removed (a body changes between kinematic and dynamic only by leaving and coming back).
// The numbering, and so every island and its order, is the one Bullet's own walk gives; the
// still objects' marks (no island, no companion) are set on that walk and never change.
class MovingIslands : public btSimulationIslandManager {
public:
    void Invalidate() { stale_ = true; }

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        if (stale_) Refresh(*world);
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        int index = 0;
        for (int i : moving_) {
            btCollisionObject* o = objects[i];
            o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1.0f);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld* world) override {
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        int index = 0;
        for (int i : moving_) {
            btCollisionObject* o = objects[i];
            o->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = i;
            o->setCompanionId(-1);
            ++index;
        }
    }

private:
    void Refresh(btCollisionWorld& world) {
        moving_.clear();
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) {
                moving_.push_back(i);
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
                o->setHitFraction(1.0f);
            }
        }
        stale_ = false;
    }

    std::vector<int> moving_;  // places in the world's object list, in order
    bool stale_ = true;
};

// Bullet keeps triggers awake so their overlaps are always seen, and so it would refresh the
// bounds of every static trigger each sub-step, looking at hundreds of objects that never move
// for the few that do; static ones only move when SyncStatic moves them, which refreshes their
// bounds itself. So only the bodies and the triggers riding on them are refreshed.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        // Owned, so the base deletes it.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        void* mem = btAlignedAlloc(sizeof(MovingIslands), 16);
        islands_ = new (mem) MovingIslands();
        m_islandManager = islands_;
    }
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        islands_->Invalidate();
    }
    void removeCollisionObject(btCollisionObject* o) override {
        btDiscreteDynamicsWorld::removeCollisionObject(o);
        islands_->Invalidate();
    }
    void addRigidBody(btRigidBody* b) override {
        btDiscreteDynamicsWorld::addRigidBody(b);
        islands_->Invalidate();
    }
    void addRigidBody(btRigidBody* b, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(b, group, mask);
        islands_->Invalidate();
    }
    void removeRigidBody(btRigidBody* b) override {
        btDiscreteDynamicsWorld::removeRigidBody(b);
        islands_->Invalidate();
    }
    void updateAabbs() override { PhysicsWorld::UpdateMovingBounds(*this); }
    // Likewise Bullet walks every object for the kinematic bodies; the world knows its bodies.
    void saveKinematicState(btScalar timeStep) override { PhysicsWorld::SaveKinematicStates(*this, timeStep); }

private:
    MovingIslands* islands_ = nullptr;
};

// The solver's results pass through here before Bullet integrates them, so drag and the
// freezes act on the velocities that actually move the bodies this sub-step.
class StepSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override {
        // Penetration recovery turns bodies directly; a frozen axis must not turn that way either.
        for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
            btSolverBody& sb = m_tmpSolverBodyPool[i];
            if (Rigidbody* rb = PhysicsWorld::BodyOf(sb.m_originalBody); rb && (rb->constraints & FreezeRotation))
                sb.m_turnVelocity = ToBt(rb->WithoutFrozenAxes(FromBt(sb.m_turnVelocity)));
        }
        btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
        for (int i = 0; i < numBodies; ++i) {
            btRigidBody* body = btRigidBody::upcast(bodies[i]);
            if (!body || body->isStaticOrKinematicObject()) continue;
            if (Rigidbody* rb = PhysicsWorld::BodyOf(body)) rb->AfterSolve(info.m_timeStep);
        }
        return result;
    }
};

// A contact's friction and bounciness are the averages of its two colliders'.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    Collider* a = PhysicsWorld::ColliderAt(w0->getCollisionObject(), index0);
    Collider* b = PhysicsWorld::ColliderAt(w1->getCollisionObject(), index1);
    if (a && b) {
        cp.m_combinedFriction = 0.5f * (a->friction + b->friction);
        cp.m_combinedRestitution = 0.5f * (a->bounciness + b->bounciness);
    }
    return true;
}

bool Doomed(const Component& c) {
    if (c.IsDestroyPending()) return true;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->IsDestroyPending()) return true;
    return false;
}

bool Gone(const Collider* c) { return !c || !c->isActiveAndEnabled() || !c->inWorld() || Doomed(*c); }

Vec3 VelocityAt(const Collider& c, Vec3 point) {
    Rigidbody* rb = c.body();
    return rb && rb->inWorld() ? rb->subStepStartVelocity(point) : Vec3(0.0f);
}

void Recipients(const Collider& c, std::vector<Ref<Behaviour>>& out) {
    auto add = [&](const GameObject& go) {
        for (auto& comp : go.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.push_back(b);
    };
    add(c.gameObject());
    if (Rigidbody* rb = c.body(); rb && &rb->gameObject() != &c.gameObject()) add(rb->gameObject());
}

}  // namespace

int PhysicsWorld::MaskOf(int group) {
    switch (group) {
        case kDynamicSolid: return kDynamicSolid | kStaticSolid | kKinematicSolid | kBodyTrigger | kStaticTrigger;
        case kStaticSolid: return kDynamicSolid | kBodyTrigger;
        case kKinematicSolid: return kDynamicSolid | kBodyTrigger | kStaticTrigger;
        case kBodyTrigger: return kDynamicSolid | kStaticSolid | kKinematicSolid | kBodyTrigger | kStaticTrigger;
        case kStaticTrigger: return kDynamicSolid | kKinematicSolid | kBodyTrigger;
        default: return 0;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed at exit: components torn down late may still reach it.
    if (!gWorld) gWorld = new PhysicsWorld();
    return *gWorld;
}

PhysicsWorld* PhysicsWorld::IfExists() { return gWorld; }

void PhysicsWorld::Discard() {
    delete gWorld;
    gWorld = nullptr;
}

PhysicsWorld::PhysicsWorld() {
    // A ride touches a handful of pairs at a time; Bullet's pools of 4096 held 4 MiB resident.
    // A pool that runs out hands further ones from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // A moving object's box in the broadphase's tree reaches ahead of it by its own half size
    // the way it last moved, so a bicycle or a rider going at speed leaves its box once every
    // few sub-steps, not at every one, and the tree of every still thing is searched for its
    // new overlaps that much less often. Contacts are still found from the shapes themselves.
    broadphase->setVelocityPrediction(1.0f);
    broadphase_ = std::move(broadphase);
    filter_ = std::make_unique<GroupFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<StepSolver>();
    world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Same inputs, same results: no shuffled solver order.
    world_->getSolverInfo().m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_SIMD;
    // Every overlap is pushed out without adding velocity: a hard landing does not bounce off
    // a surface with no bounciness.
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Sleeping and static objects keep their bounds until we move them.
    world_->setForceUpdateAllAabbs(false);
    world_->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    world_->setInternalTickCallback(&PhysicsWorld::PostTick, this, false);
    gContactAddedCallback = &CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still here is let go of before the Bullet world it sits in.
    for (Joint* j : std::vector<Joint*>(joints_)) {
        j->Drop(*this);
        j->registered_ = false;
    }
    for (Collider* c : std::vector<Collider*>(colliders_)) {
        c->Unplace(*this);
        c->registered_ = false;
    }
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        b->RemoveFromWorld(*this);
        b->registered_ = false;
    }
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    auto& objects = world_->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) world_->removeCollisionObject(objects[i]);
    world_.reset();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet only tells awake bodies; sleeping ones must fall the new way too once woken.
    for (Rigidbody* b : bodies_)
        if (b->body_ && b->appliedGravity_ && !b->isKinematic) b->body_->setGravity(ToBt(g));
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    bodies_.push_back(&b);
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true)) Replace(*c);
    Rebuild(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.registered_) return;
    b.registered_ = false;
    for (Joint* j : joints_)
        if (j->a_ == &b || j->b_ == &b) j->Drop(*this);
    b.RemoveFromWorld(*this);
    for (Collider* c : b.children_)
        if (c) {
            c->placement_ = Collider::Placement::None;
            c->body_ = nullptr;
            Replace(*c);
        }
    for (Collider* c : std::vector<Collider*>(b.triggers_)) {
        c->Unplace(*this);
        Replace(*c);
    }
    b.children_.clear();
    b.seen_.clear();
    b.triggers_.clear();
    std::erase(bodies_, &b);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders_.push_back(&c);
    Replace(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    c.Unplace(*this);
    std::erase(colliders_, &c);
}

void PhysicsWorld::AddAction(btActionInterface* a) {
    if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) actions_.push_back(a);
}

void PhysicsWorld::RemoveAction(btActionInterface* a) {
    // Null rather than erased: an action may remove itself or another while they run.
    std::replace(actions_.begin(), actions_.end(), a, static_cast<btActionInterface*>(nullptr));
}

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.registered_) return;
    j.registered_ = true;
    joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (!j.registered_) return;
    j.registered_ = false;
    j.Drop(*this);
    std::erase(joints_, &j);
}

void PhysicsWorld::Replace(Collider& c) { pendingColliders_.push_back(&c); }

void PhysicsWorld::Rebuild(Rigidbody& b) { pendingBodies_.push_back(&b); }

void PhysicsWorld::ProcessChanges() {
    if (inSubStep_) return;  // never add or remove Bullet objects while Bullet is stepping
    // Placing a collider can ask for a rebuild, and a rebuild can find a trigger to re-place.
    while (!pendingColliders_.empty() || !pendingBodies_.empty()) {
        auto colliders = std::move(pendingColliders_);
        pendingColliders_.clear();
        for (auto& ref : colliders)
            if (Collider* c = ref.Get()) c->Place(*this);
        auto bodies = std::move(pendingBodies_);
        pendingBodies_.clear();
        for (auto& ref : bodies)
            if (Rigidbody* b = ref.Get(); b && b->registered_) b->Rebuild(*this);
    }
}

void PhysicsWorld::WakeBodiesIn(const Vec3& min, const Vec3& max) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        btVector3 lo, hi;
        b->body_->getAabb(lo, hi);
        if (lo.x() <= max.x && hi.x() >= min.x && lo.y() <= max.y && hi.y() >= min.y && lo.z() <= max.z &&
            hi.z() >= min.z)
            b->body_->activate(true);
    }
}

bool PhysicsWorld::RayTestSolids(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    if (gridStale_) {
        std::vector<btCollisionObject*> solids;
        for (Collider* c : colliders_)
            if (c->placement_ == Collider::Placement::Static && c->object_ && c->object_->getBroadphaseHandle())
                solids.push_back(c->object_.get());
        grid_.Build(solids);
        gridStale_ = false;
    }
    btVector3 direction = to - from;
    if (!(direction.length2() > 0.0f)) return false;
    direction.normalize();
    // As Bullet's broadphase walk does it: each object whose bounds the ray crosses is tested.
    btVector3 inverse;
    unsigned signs[3];
    for (int k = 0; k < 3; ++k) {
        inverse[k] = direction[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[k];
        signs[k] = inverse[k] < 0.0f;
    }
    const btScalar reach = direction.dot(to - from);
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    auto test = [&](btCollisionObject* o) {
        if (cb.m_closestHitFraction == 0.0f) return;  // nothing can be nearer
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy || !cb.needsCollision(proxy)) return;
        const btDbvtVolume& v = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
        const btVector3 bounds[2] = {v.Mins(), v.Maxs()};
        btScalar enter = 1.0f;
        if (!btRayAabb2(from, inverse, signs, bounds, enter, 0.0f, reach)) return;
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    };
    if (!grid_.ForEachNear(from, to, test)) return false;
    for (Rigidbody* b : bodies_)
        if (b->inWorld_ && b->body_) test(b->body_.get());
    return true;
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* o, int index) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyTag) return static_cast<const Rigidbody*>(o->getUserPointer())->ChildAt(index);
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float dt) {
    ProcessChanges();
    auto entryOf = [](Collider& c) {
        StaticEntry e{&c, &c.pose_->poseChangeCounter(), c.seenPoseChanges_,
                      c.placement_ == Collider::Placement::StaticTrigger, 0, nullptr, c.center, {}, c.builtKey_};
        // The fields are compared in place only while they are what the shape was built from;
        // else the key is, so a change still waiting is seen exactly as before.
        const void* at = nullptr;
        size_t size = 0;
        if (c.ShapeFields(at, size) && size > 0 && size <= sizeof e.fieldCopy && c.Key() == c.builtKey_) {
            e.fieldSize = uint32_t(size);
            e.fields = at;
            std::memcpy(e.fieldCopy, at, size);
        }
        return e;
    };
    // Bit for bit, as the key compares them.
    auto unchanged = [](const StaticEntry& e, const Collider& c) {
        if (!e.fieldSize) return c.Key() == e.key;
        if (std::memcmp(&c.center, &e.center, sizeof(Vec3)) != 0) return false;
        switch (e.fieldSize) {
            case 4: return std::memcmp(e.fields, e.fieldCopy, 4) == 0;
            case 12: return std::memcmp(e.fields, e.fieldCopy, 12) == 0;
            case 16: return std::memcmp(e.fields, e.fieldCopy, 16) == 0;
            default: return std::memcmp(e.fields, e.fieldCopy, e.fieldSize) == 0;
        }
    };
    if (staticsStale_) {
        statics_.clear();
        for (Collider* c : colliders_)
            if (c->placement_ == Collider::Placement::Static || c->placement_ == Collider::Placement::StaticTrigger)
                statics_.push_back(entryOf(*c));
        staticsStale_ = false;
    }
    // Syncing never places or unplaces (a change of kind waits in the queue), so the list holds.
    // Hundreds of them, scattered in memory and mostly unchanged: the time goes in fetching each
    // collider's fields and its transform's count, so those a few places ahead are asked for
    // early (a collider's shape fields follow the base's, a few lines past its start).
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < statics_.size(); ++i) {
        if (i + kAhead < statics_.size()) {
            const StaticEntry& next = statics_[i + kAhead];
            __builtin_prefetch(next.collider);
            __builtin_prefetch(reinterpret_cast<const char*>(next.collider) + sizeof(Collider));
            __builtin_prefetch(next.poseChanges);
        }
        // SyncStatic's own first look, here so the call is only made when there is work.
        StaticEntry& e = statics_[i];
        const Collider& c = *e.collider;
        if (c.isTrigger == e.trigger && *e.poseChanges == e.seenPoseChanges && unchanged(e, c)) continue;
        e.collider->SyncStatic(*this);
        e = entryOf(*e.collider);
    }
    for (Rigidbody* b : bodies_) b->PreStep(*this);
    ProcessChanges();
    for (Joint* j : joints_) j->Sync(*this);

    touching_.clear();
    subStep_ = 0;
    // Halving is exact, so Bullet always counts exactly kSubSteps sub-steps in dt.
    subDt_ = dt / kSubSteps;
    inSubStep_ = true;
    world_->stepSimulation(dt, kSubSteps, subDt_);
    inSubStep_ = false;

    for (Rigidbody* b : bodies_) b->PostStep();
    ++steps_;
    DeliverEvents();
}

void PhysicsWorld::UpdateMovingBounds(btDynamicsWorld& world) {
    auto* self = static_cast<PhysicsWorld*>(world.getWorldUserInfo());
    for (Rigidbody* b : self->bodies_) {
        // A body with no shape of its own is in no group: nothing meets or finds it, so its
        // bounds are never read, and refreshing them would walk the broadphase's trees for nothing.
        if (b->inWorld_ && b->body_ && b->group_ && b->body_->isActive()) world.updateSingleAabb(b->body_.get());
        for (Collider* c : b->triggers_)
            if (c->object_ && c->object_->getBroadphaseHandle() && c->object_->isActive())
                world.updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorld::SaveKinematicStates(btDynamicsWorld& world, float dt) {
    auto* self = static_cast<PhysicsWorld*>(world.getWorldUserInfo());
    for (Rigidbody* b : self->bodies_) {
        btRigidBody* body = b->inWorld_ ? b->body_.get() : nullptr;
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(dt);
    }
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float dt) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    for (Rigidbody* b : self->bodies_) {
        if (!b->inWorld_) continue;
        // Before the solver reads the velocities: a frozen spin must not feed the gyroscopic term.
        if (b->constraints && !b->isKinematic) b->ApplyFreezes();
        b->BeginSubStep();
        for (Collider* c : b->triggers_) c->FollowBody();
    }
    // The actions push before the solver, so the contacts answer their pushes and the bodies
    // move with them in this sub-step.
    for (size_t i = 0; i < self->actions_.size(); ++i)
        if (btActionInterface* a = self->actions_[i]) a->updateAction(world, dt);
    std::erase(self->actions_, nullptr);
}

void PhysicsWorld::PostTick(btDynamicsWorld* world, float) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    // Actions may have turned a body about a frozen axis after the solver was done.
    for (Rigidbody* b : self->bodies_)
        if (b->inWorld_ && b->constraints && !b->isKinematic) b->ApplyFreezes();
    self->ScanContacts();
    ++self->subStep_;
}

void PhysicsWorld::ScanContacts() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kContactMargin) continue;
            Collider* c0 = ColliderAt(m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderAt(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->serial() < c0->serial();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const uint64_t key = (uint64_t(a->serial()) << 32) | b->serial();
            const Vec3 point = 0.5f * (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB()));
            auto [it, fresh] = touching_.try_emplace(key);
            Touching& t = it->second;
            if (fresh) {
                t.a = a;
                t.b = b;
                t.trigger = a->isTrigger || b->isTrigger;
                t.relativeVelocity = VelocityAt(*b, point) - VelocityAt(*a, point);
            }
            if (t.subStep != subStep_) {
                t.subStep = subStep_;
                t.contacts.clear();
            }
            // Bullet's normal points from body 1 toward body 0, and body 0 gets +impulse along it.
            const Vec3 normal = swap ? -FromBt(pt.m_normalWorldOnB) : FromBt(pt.m_normalWorldOnB);
            t.impulse += normal * pt.getAppliedImpulse();
            t.contacts.push_back({point, normal, a, b, pt.getDistance()});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void PhysicsWorld::DeliverEvents() {
    std::vector<Pair> now;
    now.reserve(touching_.size());
    for (auto& [key, t] : touching_) {
        Collider* a = t.a.Get();
        Collider* b = t.b.Get();
        if (Gone(a) || Gone(b)) continue;
        if (t.trigger) {
            if (!a->body() && !b->body()) continue;
        } else {
            const bool moving = (a->body() && a->body()->dynamic()) || (b->body() && b->body()->dynamic());
            if (!moving) continue;
        }
        now.push_back({key, a, b, t.trigger});
    }

    std::vector<Pair> exits, enters;
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < now.size()) {
        if (j == now.size() || (i < previous_.size() && previous_[i].key < now[j].key)) {
            if (previous_[i].trigger) exits.push_back(previous_[i]);
            ++i;
        } else if (i == previous_.size() || now[j].key < previous_[i].key) {
            enters.push_back(now[j]);
            ++j;
        } else {
            if (previous_[i].trigger != now[j].trigger) {
                if (previous_[i].trigger) exits.push_back(previous_[i]);
                enters.push_back(now[j]);
            }
            ++i;
            ++j;
        }
    }
    previous_ = std::move(now);
    if (exits.empty() && enters.empty()) return;

    // Callbacks may disable, destroy or move anything: check again before every call.
    auto live = [](const Pair& p) { return !Gone(p.a.Get()) && !Gone(p.b.Get()); };
    auto send = [&](const Pair& p, bool aSide, auto&& call) {
        if (!live(p)) return;
        std::vector<Ref<Behaviour>> list;
        Recipients(aSide ? *p.a.Get() : *p.b.Get(), list);
        for (auto& ref : list) {
            Behaviour* r = ref.Get();
            if (!r || !live(p) || !r->isActiveAndEnabled() || Doomed(*r)) continue;
            call(*r, aSide);
        }
    };

    for (const Pair& p : exits) {
        auto call = [&](Behaviour& r, bool aSide) { r.OnTriggerExit(aSide ? *p.b.Get() : *p.a.Get()); };
        send(p, true, call);
        send(p, false, call);
    }
    for (const Pair& p : enters) {
        if (p.trigger) {
            auto call = [&](Behaviour& r, bool aSide) { r.OnTriggerEnter(aSide ? *p.b.Get() : *p.a.Get()); };
            send(p, true, call);
            send(p, false, call);
            continue;
        }
        const Touching& t = touching_.at(p.key);
        auto call = [&](Behaviour& r, bool aSide) {
            Collider* self = aSide ? p.a.Get() : p.b.Get();
            Collider* other = aSide ? p.b.Get() : p.a.Get();
            const float sign = aSide ? 1.0f : -1.0f;
            Collision c;
            c.collider = other;
            c.gameObject = &other->gameObject();
            c.rigidbody = other->body();
            c.transform = c.rigidbody ? &c.rigidbody->transform() : &other->transform();
            c.relativeVelocity = sign * t.relativeVelocity;
            c.impulse = sign * t.impulse;
            c.contacts.reserve(t.contacts.size());
            for (const ContactPoint& cp : t.contacts)
                c.contacts.push_back({cp.point, sign * cp.normal, self, other, cp.separation});
            r.OnCollisionEnter(c);
        };
        send(p, true, call);
        send(p, false, call);
    }
}

}  // namespace fw
