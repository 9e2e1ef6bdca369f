#pragma once
// Rigidbody: puts its object under the physics. Its shape is every collider on the object and
// on descendants that have no Rigidbody of their own; a body without colliders keeps a small
// sphere's inertia but touches nothing. Each physics step writes the body's pose back to the
// Transform; setting the Transform from game code teleports the body (and wakes it).
//
// Pose and centre of mass: the Bullet body's origin is the world centre of mass,
// position() + rotation() * centerOfMass, and its axes are the object's axes.
//
// Inside a Bullet sub-step (in an action) position(), rotation(), the velocities and
// GetPointVelocity() are live, while the Transform only catches up when the step ends;
// Impulse and VelocityChange act at once, Force and Acceleration for the rest of that sub-step.
//
// Fields are read at the next physics step and before any call that uses them. Move a
// kinematic body with MovePosition: setting its Transform teleports it, with no velocity to
// carry what stands on it. A disabled Rigidbody takes its colliders out of the world with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/physics/Collider.h"

class btRigidBody;
class btCollisionShape;

namespace fw {

class Joint;
class PhysicsWorld;

/// Position freezes are along world axes; rotation freezes are about the body's own axes.
enum RigidbodyConstraints : uint32_t {
    NoConstraints = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}

/// Force and Acceleration act over the whole fixed step; Impulse and VelocityChange act at
/// once. Force and Impulse are divided by the mass, the other two are not.
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Behaviour {
    FW_COMPONENT(Rigidbody, Behaviour)

    float mass = 1.0f;                ///< kg; NaN, infinite or not above 0 is refused
    float drag = 0.0f;                ///< v *= max(0, 1 - drag * dt) every sub-step
    float angularDrag = 0.05f;        ///< likewise for the angular velocity
    bool isKinematic = false;         ///< moved only by game code; pushes, is never pushed
    bool useGravity = true;
    RigidbodyConstraints constraints = NoConstraints;
    float maxAngularVelocity = 7.0f;  ///< rad/s
    /// In the object's local axes, relative to its origin, unscaled. Changing it moves the
    /// point the body turns about without moving the object or changing either velocity.
    Vec3 centerOfMass{0.0f};

    Rigidbody();
    ~Rigidbody() override;

    /// For scripts' writes of a mass: throws ValueError unless it is finite and above 0.
    static float CheckedMass(float kg);

    Vec3 velocity() const;         ///< of the centre of mass, m/s
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  ///< rad/s, world axes
    void SetAngularVelocity(Vec3 w);
    /// The object's origin where the physics has it now (between steps, where game code has
    /// just put the Transform, if it has).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    /// Principal moments (kg m^2) about the centre of mass in the object's axes: from the
    /// colliders (uniform density, products of inertia left out) unless set.
    Vec3 inertiaTensor() const;
    void SetInertiaTensor(Vec3 moments);
    void ResetInertiaTensor();

    void AddForce(Vec3 force);
    void AddForce(Vec3 force, ForceMode mode);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    /// Applied at the start of the next physics step; the velocity is kept. A kinematic body
    /// gets the velocity of the move for that step, so it pushes what it meets.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    bool IsSleeping() const;
    void WakeUp();
    /// Stops it and puts it to sleep until something wakes it.
    void Sleep();

    /// The Bullet body, made on first use and kept until this component goes. In the world only
    /// while the component is enabled on an active object.
    btRigidBody* native();

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal.
    bool inWorld() const { return inWorld_; }
    bool dynamic() const { return !isKinematic; }
    /// The collider behind compound child `index`, null once it has gone.
    Collider* ChildAt(int index) const;
    /// Velocity of a point of the body as it was just before the current sub-step.
    Vec3 subStepStartVelocity(Vec3 worldPoint) const;
    void BeginSubStep();
    /// Drag, the angular speed limit, the freezes and the sweep against tunnelling, once the
    /// solver has set the velocities.
    void AfterSolve(float dt);
    void ApplyFreezes();
    Vec3 WithoutFrozenAxes(Vec3 angular) const;
    /// The other body's solids and this one's do not meet (Physics::IgnoreCollision).
    void SetIgnored(Rigidbody& other, bool ignore);
    bool Ignores(const Rigidbody& other) const;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;

    struct ChildSeen {
        ShapeKey key;
        glm::mat4 relative{1.0f};
        Vec3 scale{1.0f};
    };

    btRigidBody* EnsureNative();
    /// Ready for a force or an impulse: false for a kinematic body.
    bool Writable();
    void Rebuild(PhysicsWorld& w);
    void ApplyMassProperties();
    void RefuseBrokenSettings();
    bool TeleportPending() const;
    bool Finite(Vec3 v, const char* what) const;
    void SyncSettings();
    void AttachChild(Collider& c);
    void DetachChild(Collider& c);
    void AttachTrigger(Collider& c);
    void DetachTrigger(Collider& c);
    void AddToWorld(PhysicsWorld& w);
    void PlaceAtTransform();  // the Bullet body to the object's pose, centre of mass applied
    void RemoveFromWorld(PhysicsWorld& w);
    /// Where `go` sits in this body's object frame (unscaled), and the product of the local
    /// matrices between the two, which stays bit-identical while nothing between them changes.
    void RelativeTo(const GameObject& go, Vec3& position, Quat& rotation, glm::mat4& chain) const;
    void ShiftCenter(PhysicsWorld* w);
    Vec3 ComputeInertia() const;
    /// Continuous collision: sweeps each solid part along this sub-step's motion when it moves
    /// far for its size, and takes out the speed that would carry it past a static or kinematic
    /// surface, so it arrives on the surface instead of inside or through it.
    void StopAtSurfaces(float dt);

    void PreStep(PhysicsWorld& w);
    void PostStep();
    void Wake();

    struct ChildMass {
        float share = 0.0f;  // of the mass
        Vec3 centroid{0.0f};  // in the object frame
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 unitInertia{0.0f};
    };

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::vector<ChildMass> childMass_;
    std::vector<Collider*> children_;  // compound child i is children_[i]; null once removed
    std::vector<ChildSeen> seen_;
    std::vector<Collider*> triggers_;
    std::vector<Rigidbody*> ignored_;  // both sides list each other; the Bullet bodies agree
    bool registered_ = false;
    bool inWorld_ = false;
    int group_ = 0;

    // What the Bullet body was last set up with.
    float appliedMass_ = -1.0f;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    RigidbodyConstraints appliedConstraints_ = NoConstraints;
    Vec3 appliedCenter_{0.0f};
    Vec3 computedInertia_{1.0f};
    std::optional<Vec3> customInertia_;

    Vec3 pendingForce_{0.0f};
    Vec3 pendingTorque_{0.0f};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    glm::mat4 moveAskedAt_{1.0f};  // the Transform when the pending move was asked for
    bool moved_ = false;
    glm::mat4 writtenMatrix_{1.0f};  // the Transform as physics last left it
    bool wasActive_ = false;
    Vec3 startVelocity_{0.0f};
    Vec3 startAngularVelocity_{0.0f};
    Vec3 startCenter_{0.0f};
};

}  // namespace fw
