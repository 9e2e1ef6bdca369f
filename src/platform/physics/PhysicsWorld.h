#pragma once
// The world behind the Physics facade: the Bullet objects, the bodies, colliders and joints
// taking part, the step, and the contact events. Engine-internal: game code uses Physics and
// the components.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/StaticGrid.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class btActionInterface;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace fw {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld {
public:
    static constexpr int kSubSteps = 2;
    /// Contact points further apart than this do not count as touching.
    static constexpr float kContactMargin = 0.01f;

    // Broadphase groups: static colliders never meet each other, and a trigger needs a body on
    // at least one side.
    enum Group : int {
        kDynamicSolid = 1,
        kStaticSolid = 2,
        kKinematicSolid = 4,
        kBodyTrigger = 8,
        kStaticTrigger = 16,
    };
    static int MaskOf(int group);

    // What a Bullet object's user index says it is.
    enum Tag : int { kUnknown = 0, kBodyTag = 0x46574231, kColliderTag = 0x46574332 };

    static PhysicsWorld& Get();
    static PhysicsWorld* IfExists();
    /// Throws the world away; the next use makes a fresh one.
    static void Discard();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld& native() { return *world_; }
    void Step(float dt);
    /// Places new and changed colliders and rebuilds the bodies they belong to.
    void ProcessChanges();

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);
    uint64_t stepCount() const { return steps_; }
    float subStepDelta() const { return subDt_; }
    bool inSubStep() const { return inSubStep_; }

    // Membership, from the components' OnEnable and OnDisable.
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddAction(btActionInterface* a);
    void RemoveAction(btActionInterface* a);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    /// The collider's placement is to be worked out again.
    void Replace(Collider& c);
    /// The body's compound shape is to be rebuilt.
    void Rebuild(Rigidbody& b);
    /// A ray that hits no trigger, through the bodies and the grid of static solids instead of
    /// the broadphase: the same objects are tested, so the closest hit is the same. False,
    /// testing nothing, for a ray too long for the grid (ask the Bullet world then).
    bool RayTestSolids(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb);
    /// Wakes every body whose bounds overlap the box.
    void WakeBodiesIn(const Vec3& min, const Vec3& max);

    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    /// The collider behind a Bullet object and, for a body's compound, a child index.
    static Collider* ColliderAt(const btCollisionObject* o, int index);
    static Rigidbody* BodyOf(const btCollisionObject* o);
    /// Refreshes the bounds of what can move on its own: the bodies and their triggers.
    static void UpdateMovingBounds(btDynamicsWorld& world);
    /// The kinematic bodies' velocities from their moves, before each sub-step.
    static void SaveKinematicStates(btDynamicsWorld& world, float dt);

private:
    friend class Collider;

    PhysicsWorld();
    static void PreTick(btDynamicsWorld* world, float dt);
    static void PostTick(btDynamicsWorld* world, float dt);
    void ScanContacts();
    void DeliverEvents();

    struct Touching {
        Ref<Collider> a, b;  // a has the lower serial
        bool trigger = false;
        int subStep = -1;             // the latest sub-step it was seen in
        Vec3 relativeVelocity{0.0f};  // b's minus a's, before the first sub-step it was seen in
        Vec3 impulse{0.0f};           // on a
        std::vector<ContactPoint> contacts;  // a's side
    };
    struct Pair {
        uint64_t key;
        Ref<Collider> a, b;
        bool trigger;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    // The static and static-trigger colliders, looked at each step; remade when a placement
    // changes. Each keeps beside it what the look compares, so only the collider's shape fields
    // and its transform's change count are fetched from elsewhere.
    struct StaticEntry {
        Collider* collider;
        const unsigned* poseChanges;  // its transform's change count, read in place
        unsigned seenPoseChanges;     // the collider's, as of its last sync
        bool trigger;                 // placed as a static trigger
        uint32_t fieldSize;           // bytes of the shape fields compared in place; 0: the key
        const void* fields;           // the collider's shape fields besides its centre
        Vec3 center;                  // as built
        alignas(8) unsigned char fieldCopy[16];  // the shape fields as built
        ShapeKey key;                 // what its shape was built from
    };
    std::vector<StaticEntry> statics_;
    bool staticsStale_ = false;
    StaticGrid grid_;         // the static solids' objects, for short rays
    bool gridStale_ = true;   // a static solid was added, removed or moved since it was built
    std::vector<Joint*> joints_;
    std::vector<btActionInterface*> actions_;
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<Rigidbody>> pendingBodies_;

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint64_t steps_ = 0;
    float subDt_ = 1.0f / 120.0f;
    bool inSubStep_ = false;
    int subStep_ = 0;
    std::map<uint64_t, Touching> touching_;  // this step's, by pair key
    std::vector<Pair> previous_;             // last step's, sorted by key
};

}  // namespace fw
