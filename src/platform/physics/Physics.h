#pragma once
// Physics: the rigid-body world, with Bullet underneath. Install() once at start-up; then
// every engine fixed step (right after FixedUpdate) runs:
//   1. pending MovePosition/MoveRotation, and teleports of Transforms moved by game code
//   2. Bullet, in kSubSteps sub-steps
//   3. body poses written back to their Transforms
//   4. trigger and collision enter/exit callbacks
// Engine::Reset throws the whole world away (gravity goes back to its default).
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

class btActionInterface;
class btDiscreteDynamicsWorld;

namespace fw {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;  ///< from the origin (for a sphere cast, how far its centre went)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, null for a static collider
};

struct QueryFilter {
    /// Its colliders and triggers are not hit, nor the bodies it ignores collisions with.
    const Rigidbody* ignoreBody = nullptr;
    bool hitTriggers = false;
    bool staticOnly = false;                ///< only colliders of no rigid body: the ground
    const Transform* ignoreUnder = nullptr; ///< colliders on this object and below it are not hit
};

class Physics {
public:
    /// Bullet sub-steps per fixed step.
    static constexpr int kSubSteps = 2;

    /// Registers the step and the reset with the engine and sets the fixed step; idempotent.
    static void Install();

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    /// Every rigid body in the world now, for a look over them all without walking the scenes.
    static std::vector<Rigidbody*> Bodies();

    /// While ignored, the solid colliders of the two bodies pass through each other: no contact,
    /// no collision event, and a query made for one (QueryFilter::ignoreBody) does not hit the
    /// other. Kept while either is switched kinematic or dynamic, reshaped, disabled or out of
    /// the world; forgotten when either is destroyed. Triggers still report each other.
    static void IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);
    static bool GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b);

    /// The closest collider along the ray within maxDistance; one the ray starts inside is not
    /// hit. A mesh or height field is hit from either side, its normal facing the ray.
    /// Colliders added since the last step are there already; Transforms moved since then are
    /// not until the next step. Safe to call from an action, in the middle of a step.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        const QueryFilter& filter = {});
    /// The first collider a sphere meets when swept along the ray; ones it starts inside are missed.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter = {});

    /// Fixed steps simulated since the last reset.
    static uint64_t stepCount();
    /// Seconds in one Bullet sub-step.
    static float subStepDelta();
    /// True while Bullet is stepping: inside actions and the engine's sub-step work.
    static bool inSubStep();

    // For engine code that drives Bullet directly (the wheel collider).
    static btDiscreteDynamicsWorld* NativeWorld();
    /// Actions run at the start of every sub-step, before the solver, in the order added: what
    /// they do to the velocities moves the bodies in that same sub-step, so a velocity read
    /// between steps is the one the bodies moved with, not the next sub-step's push.
    static void AddAction(btActionInterface* action);
    static void RemoveAction(btActionInterface* action);
};

}  // namespace fw
