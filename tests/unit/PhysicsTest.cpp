/*
 * Drives the physics layer through whole engine steps and compares what comes out with hand-worked
 * numbers or with Bullet's own answers. A test builds objects through the small helpers, sets
 * fields or calls the body, advances time with Steps, then reads the Transform, the Rigidbody, a
 * query result or the events a PhysicsRecorder collected. All of it shares the one Engine
 * instance, so the fixture resets the engine and installs physics before a test, and table-driven
 * tests reset again for each case that needs a fresh scene. Object pointers belong to the scene
 * they were made in and must not be carried across a reset. Many expected values rest on one
 * physics step per engine step and on two sub-steps inside it.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

using fw::Collider;
using fw::Collision;
using fw::Engine;
using fw::ForceMode;
using fw::GameObject;
using fw::Physics;
using fw::Quat;
using fw::Rigidbody;
using fw::Vec3;

// Matches the fixed step that Physics::Install sets, so one Engine step runs one physics step.
// With another value the step counts and the closed-form expectations below would no longer line
// up.
constexpr float kDt = 1.0f / 60;
// The integrator works in halves of a fixed step. The free-fall error and the drag powers depend
// on this: 60 steps mean 120 integrations of 1/120 s.
constexpr float kSubDt = kDt / 2;
constexpr float kG = 9.81f;

// Advances the whole engine and not just the Bullet world, so component updates, event callbacks
// and deferred work run as they would in a frame. Sixty calls make one simulated second.
void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
}

// What the physics told this object, by the other side's tag.
class PhysicsRecorder : public fw::Behaviour {
    FW_COMPONENT(PhysicsRecorder, fw::Behaviour)

    std::vector<std::string> enters, exits, hits;
    // Runs parallel to hits: entry i describes the collision whose tag is hits[i]. The entries are
    // copies, but they still hold plain pointers to objects and colliders, so read them only while
    // those are alive.
    std::vector<Collision> collisions;
    // Optional hook, empty unless a test sets it. It runs inside the physics callback, which lets
    // a test destroy or move objects in the middle of event delivery.
    std::function<void(PhysicsRecorder&)> onHit;

    void OnTriggerEnter(Collider& other) override { enters.push_back(other.tag()); }
    void OnTriggerExit(Collider& other) override { exits.push_back(other.tag()); }
    // Records before calling the hook, so the hit is already stored if the hook changes the scene
    // or destroys the other side.
    void OnCollisionEnter(Collision& c) override {
        hits.push_back(c.gameObject->tag());
        collisions.push_back(c);
        if (onHit) onHit(*this);
    }
};
FW_REFLECT(PhysicsRecorder) {}

using Tags = std::vector<std::string>;

// The position is set before the caller adds a collider or body, so those components start out at
// their real place. The tag matters because recorders and query checks identify objects by it.
GameObject* Object(const std::string& name, Vec3 position, const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->SetTag(tag);
    return go;
}

// Returns the collider so that callers can still turn it into a trigger or change its friction
// before the first step.
fw::BoxCollider* Box(GameObject* go, Vec3 size) {
    auto* b = go->AddComponent<fw::BoxCollider>();
    b->size = size;
    return b;
}

/// A static box whose top face is at y = top.
GameObject* GroundBox(float top = 0.0f) {
    // The box is 1 m thick, so its centre lies half a metre below the wanted top: top = 1 gives a
    // centre at 0.5 and a box from 0 to 1.
    GameObject* g = Object("Ground", Vec3(0, top - 0.5f, 0), "Ground");
    Box(g, Vec3(40, 1, 40));
    return g;
}

// The name is also used as the tag, which is why expected event lists can be written with body
// names. The default is a 1 m cube of 1 kg, which rests with its centre 0.5 above the ground.
Rigidbody* BoxBody(const std::string& name, Vec3 position, Vec3 size = Vec3(1), float mass = 1.0f) {
    GameObject* go = Object(name, position, name);
    Box(go, size);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

// Clears the engine on both sides of a test, so nothing leaks in from an earlier test or out to a
// later one. Install comes after Reset. Tests that reset again in a loop do not install again,
// because the installation outlives a reset.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors deliberately. Echo is turned off to keep them out of the
        // output; the lines are still collected, and the bad-number test reads them back.
        fw::log::SetEcho(false);
        Engine::Get().Reset();
        Physics::Install();
    }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(PhysicsTest, InstallSetsTheFixedStepAndResetKeepsIt) {
    EXPECT_FLOAT_EQ(fw::Time::fixedDeltaTime(), kDt);
    // Gives gravity a value other than the default, so the check after the reset can tell a
    // restored setting from one that was never touched.
    Physics::SetGravity(Vec3(0, -1, 0));
    Engine::Get().Reset();
    EXPECT_FLOAT_EQ(fw::Time::fixedDeltaTime(), kDt);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -kG, 0));
    EXPECT_EQ(Physics::stepCount(), 0u);
}

// Checks three durations, because the integration error grows in proportion to time and a single
// duration could hide a wrong sub-step length.
TEST_F(PhysicsTest, FreeFallMatchesHalfGTSquaredWithinASubStep) {
    for (int steps : {30, 60, 120}) {
        SCOPED_TRACE(steps);
        Engine::Get().Reset();
        GameObject* go = Object("Ball", Vec3(3, 100, -2));
        go->AddComponent<fw::SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        // Only the linear motion has a closed form to compare with here, so angular damping is
        // taken out of the picture.
        rb->angularDrag = 0.0f;
        Steps(steps);
        const float t = steps * kDt;
        // Bullet integrates velocity first, so it runs ahead of the exact curve by g h t / 2.
        const float exact = 100.0f - 0.5f * kG * t * t;
        // After n sub-steps of length h the fall is g h² n(n + 1) / 2, which is g t² / 2 plus this
        // term. For 60 steps, t = 1 and h = 1/120, so the ball is 0.0409 m lower than the exact
        // curve, forty times the tolerance.
        const float subStepError = 0.5f * kG * kSubDt * t;
        EXPECT_NEAR(go->transform().position().y, exact - subStepError, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, -kG * t, 1e-3f);
        EXPECT_FLOAT_EQ(go->transform().position().x, 3.0f);
        // The counter counts fixed steps, not sub-steps, and starts again from zero at each reset.
        EXPECT_EQ(Physics::stepCount(), uint64_t(steps));
    }
}

// ---------------------------------------------------------------------------------------------
// Resting on each kind of static ground

std::shared_ptr<fw::TriangleMesh> Quad(float half, float y) {
    auto m = std::make_shared<fw::TriangleMesh>();
    m->vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    // Both triangles are wound so that the right-hand rule gives a normal along +y. For 0, 2, 1
    // the edges (2h, 0, 2h) and (2h, 0, 0) have a cross product of (0, 4h², 0). Swapping two
    // indices would turn that half of the quad face down.
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

TEST_F(PhysicsTest, BoxComesToRestOnEachKindOfGround) {
    struct Case {
        const char* name;
        std::function<void()> build;  // ground whose surface is y = 0 under the origin
    };
    const Case cases[] = {
        {"box", [] { GroundBox(); }},
        {"mesh",
         [] {
             // Scaled by its object, with an offset centre: the surface still ends up at 0.
             GameObject* g = Object("Ground", Vec3(0, 1, 0));
             g->transform().SetLocalScale(Vec3(2, 0.5f, 2));
             auto* mc = g->AddComponent<fw::MeshCollider>();
             mc->mesh = Quad(10, 0);
             // The offset is scaled along with the mesh, so the surface height is 1 + 0.5 * (0 -
             // 2) = 0. Applying the offset unscaled would put it at -1.
             mc->center = Vec3(0, -2, 0);
         }},
        {"height field",
         [] {
             // 21 x 21 samples a metre apart from (-10, 0, -10); raised edges move Bullet's
             // centring away from the surface the box lands on.
             GameObject* g = Object("Ground", Vec3(-10, 0, -10));
             auto* hf = g->AddComponent<fw::HeightFieldCollider>();
             hf->width = hf->depth = 21;
             hf->cellSize = 1.0f;
             hf->heights.assign(21 * 21, 0.5f);
             // Raises the first and last rows of samples. Bullet places a height field about the
             // middle of its height range, here (0.5 + 4) / 2 = 2.25, so a collider that did not
             // make up for that would show the flat part at the wrong height.
             for (int i = 0; i < 21; ++i) hf->heights[i] = hf->heights[20 * 21 + i] = 4.0f;
             // Brings the flat samples at 0.5 down to y = 0, the height that the shared
             // expectations use for each kind of ground.
             hf->center = Vec3(0, -0.5f, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        c.build();
        Rigidbody* rb = BoxBody("Crate", Vec3(0.3f, 2, -0.2f));
        // The crate's underside starts 1.5 m up and lands after about 0.55 s, so three seconds
        // leave more than two for it to settle.
        Steps(180);
        EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
        EXPECT_LT(fw::vec::Magnitude(rb->velocity()), 0.05f);
        // The crate must also stay level. A wrong normal or a seam between triangles could leave
        // it at about the right height but tipped.
        EXPECT_LT(fw::Angle(rb->transform().rotation(), fw::kIdentity), 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Forces

TEST_F(PhysicsTest, EachForceModeGivesItsVelocityChange) {
    // Box 1 x 2 x 3 of 2 kg: Ix = 2 (4 + 9) / 12 = 13/6.
    const float ix = 13.0f / 6.0f;
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> apply;
        // Expected velocities in world axes after a single step, starting from rest.
        Vec3 velocity, angularVelocity;
    };
    // The mode decides which factors apply. Force divides by mass and multiplies by the step,
    // Acceleration only multiplies by the step, Impulse only divides by mass, and VelocityChange
    // is used as it is. For the 2 kg box, 10 N gives 10 / 2 / 60 = 0.083 m/s while an impulse of
    // 10 gives 5 m/s. Torques follow the same scheme with the inertia in place of the mass.
    const Case cases[] = {
        {"force", [](Rigidbody& r) { r.AddForce(Vec3(10, 0, 0)); }, Vec3(10.0f / 2 * kDt, 0, 0), Vec3(0)},
        {"acceleration", [](Rigidbody& r) { r.AddForce(Vec3(0, 10, 0), ForceMode::Acceleration); }, Vec3(0, 10 * kDt, 0), Vec3(0)},
        {"impulse", [](Rigidbody& r) { r.AddForce(Vec3(0, 0, 10), ForceMode::Impulse); }, Vec3(0, 0, 5), Vec3(0)},
        {"velocity change", [](Rigidbody& r) { r.AddForce(Vec3(-3, 0, 0), ForceMode::VelocityChange); }, Vec3(-3, 0, 0), Vec3(0)},
        {"relative force", [](Rigidbody& r) { r.AddRelativeForce(Vec3(0, 0, 4), ForceMode::Impulse); }, Vec3(2, 0, 0), Vec3(0)},
        {"torque", [](Rigidbody& r) { r.AddTorque(Vec3(0, 0, 1)); }, Vec3(0), Vec3(0, 0, 1.0f / ix * kDt)},
        {"torque impulse", [](Rigidbody& r) { r.AddTorque(Vec3(0, 0, 1), ForceMode::Impulse); }, Vec3(0), Vec3(0, 0, 1.0f / ix)},
        {"angular acceleration", [](Rigidbody& r) { r.AddTorque(Vec3(0, 3, 0), ForceMode::Acceleration); }, Vec3(0), Vec3(0, 3 * kDt, 0)},
        {"angular velocity change", [](Rigidbody& r) { r.AddTorque(Vec3(0, 0, 2), ForceMode::VelocityChange); }, Vec3(0), Vec3(0, 0, 2)},
        // 1 N s forward at 1 m above the centre: r x J = (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
        {"impulse off centre",
         [](Rigidbody& r) { r.AddForceAtPosition(Vec3(1, 0, 0), r.worldCenterOfMass() + Vec3(0, 1, 0), ForceMode::Impulse); },
         Vec3(0.5f, 0, 0), Vec3(0, 0, -1.0f / ix)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        // Turned 90 degrees about y so its local z is world x; its world-z inertia is its local x.
        Rigidbody* rb = BoxBody("Crate", Vec3(0, 5, 0), Vec3(1, 2, 3), 2.0f);
        // This turn makes body and world axes give different answers. The relative impulse of 4
        // along local z must appear as 4 / 2 = 2 m/s along world x, and a torque about world z
        // must meet the inertia 13/6 of the box's local x axis.
        rb->transform().SetRotation(fw::Euler(0, 90, 0));
        rb->useGravity = false;
        // Drag would scale the spin down in each sub-step and blur the exact angular values.
        rb->angularDrag = 0.0f;
        // One step with the pose and settings in place and no force, so that whatever velocity the
        // next step shows comes from the case alone.
        Steps(1);
        c.apply(*rb);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, c.velocity.z, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().x, c.angularVelocity.x, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angularVelocity.y, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().z, c.angularVelocity.z, 1e-4f);
        // Forces last one step: the next one changes nothing.
        const Vec3 v = rb->velocity(), w = rb->angularVelocity();
        Steps(1);
        EXPECT_NEAR(fw::vec::Distance(rb->velocity(), v), 0.0f, 1e-5f);
        EXPECT_NEAR(fw::vec::Distance(rb->angularVelocity(), w), 0.0f, 1e-5f);
    }
}

TEST_F(PhysicsTest, InertiaComesFromEveryColliderAboutTheCentreOfMass) {
    // A 1 kg body whose only collider is a ball of radius 0.5 on a child 2 m along z: about the
    // body's origin Ix = 2/5 m r^2 + m d^2 = 0.1 + 4.
    GameObject* go = Object("Body", Vec3(0, 5, 0));
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    GameObject* child = GameObject::Create("Ball", &go->transform());
    child->transform().SetLocalPosition(Vec3(0, 0, 2));
    // Uses the collider's default radius of 0.5, which is the ball the figures above are worked
    // out for.
    child->AddComponent<fw::SphereCollider>();
    Steps(1);
    EXPECT_NEAR(rb->inertiaTensor().x, 4.1f, 1e-4f);
    // The offset lies along z, so it adds nothing about that axis and only the ball's own 2/5 * 1
    // * 0.25 = 0.1 remains.
    EXPECT_NEAR(rb->inertiaTensor().z, 0.1f, 1e-4f);
    // An impulse equal to the expected inertia must give 1 rad/s. This shows that the solver uses
    // the tensor and does not merely report it.
    rb->AddTorque(Vec3(4.1f, 0, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().x, 1.0f, 1e-4f);
}

// Each sub-step multiplies the speed by 1 - drag / 120, and the factor is held at zero when drag
// is larger than 120. Drag 1 for a second takes 10 m/s to 10 * (119/120)^120, about 3.66. Drag 500
// would give a factor of -3.17 and reverse the motion without that limit, yet the body must simply
// stop.
TEST_F(PhysicsTest, DragScalesVelocityEverySubStep) {
    struct Case {
        float drag, angularDrag;
        Vec3 v0, w0;
        int steps;
        float v, w;
    };
    const Case cases[] = {
        {1.0f, 2.0f, Vec3(10, 0, 0), Vec3(0, 3, 0), 60, 10.0f * std::pow(1 - 1.0f / 120, 120.0f),
         3.0f * std::pow(1 - 2.0f / 120, 120.0f)},
        {0.0f, 0.0f, Vec3(0, 0, 4), Vec3(0, 0, 2), 60, 4.0f, 2.0f},
        {500.0f, 500.0f, Vec3(0, 7, 0), Vec3(1, 0, 0), 1, 0.0f, 0.0f},  // more than a sub-step's worth stops it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        Engine::Get().Reset();
        Rigidbody* rb = BoxBody("Crate", Vec3(0, 5, 0));
        rb->useGravity = false;
        rb->drag = c.drag;
        rb->angularDrag = c.angularDrag;
        // Velocities are written before the body has taken part in any step, and they must still
        // be there when the first one begins.
        rb->SetVelocity(c.v0);
        rb->SetAngularVelocity(c.w0);
        Steps(c.steps);
        EXPECT_NEAR(fw::vec::Magnitude(rb->velocity()), c.v, 1e-3f);
        EXPECT_NEAR(fw::vec::Magnitude(rb->angularVelocity()), c.w, 1e-3f);
    }
}

TEST_F(PhysicsTest, AngularSpeedIsLimited) {
    Rigidbody* rb = BoxBody("Crate", Vec3(0, 5, 0));
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    rb->SetAngularVelocity(Vec3(0, 50, 0));
    Steps(1);
    // The default limit is 7 rad/s. It shortens the spin vector during the step.
    EXPECT_NEAR(fw::vec::Magnitude(rb->angularVelocity()), 7.0f, 1e-4f);
    rb->maxAngularVelocity = 60.0f;
    // The spin has to be set again, because the previous step already cut the stored value to 7.
    // Raising the limit does not bring back the lost speed.
    rb->SetAngularVelocity(Vec3(0, 50, 0));
    Steps(1);
    EXPECT_NEAR(fw::vec::Magnitude(rb->angularVelocity()), 50.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyMovedStepByStepPushesWhatItMeets) {
    GroundBox();
    Rigidbody* crate = BoxBody("Crate", Vec3(0, 0.5f, 0));
    // The paddle is 1 m tall with its centre at 0.55, so it clears the ground by 5 cm and meets
    // only the crate.
    Rigidbody* paddle = BoxBody("Paddle", Vec3(-2, 0.55f, 0), Vec3(0.2f, 1, 2));
    paddle->isKinematic = true;
    for (int i = 0; i < 90; ++i) {
        // Each target is built from the body's current position, so the moves add up: 90 steps of
        // 2/60 m cover 3 m, from x = -2 to x = 1.
        paddle->MovePosition(paddle->position() + Vec3(2 * kDt, 0, 0));
        Steps(1);
    }
    // Nobody sets a velocity on the paddle. It is derived from the distance moved per step, and
    // the solver needs it to push the crate instead of just overlapping it.
    EXPECT_NEAR(paddle->velocity().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(paddle->transform().position().y, 0.55f);
    EXPECT_NEAR(paddle->transform().position().x, 1.0f, 1e-4f);
    // The paddle's front face ends at x = 1.1, well past where the crate's centre began, so the
    // crate can't have stayed in place.
    EXPECT_GT(crate->transform().position().x, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Constraints

/// Roll as the tilt of the body's right vector out of the horizontal, in degrees.
float Roll(const Rigidbody& rb) { return glm::degrees(std::asin(std::clamp(rb.transform().right().y, -1.0f, 1.0f))); }
// Heading about world up, in the range -180 to 180: 0 when facing +z and 90 when facing +x. It
// loses its meaning when the body points nearly straight up or down, since both arguments then
// approach zero.
float Yaw(const Rigidbody& rb) {
    const Vec3 f = rb.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
// Positive means nose down, since forward.y is negated. The clamp keeps a component that rounding
// has pushed just past 1 from making asin return NaN.
float Pitch(const Rigidbody& rb) { return glm::degrees(std::asin(std::clamp(-rb.transform().forward().y, -1.0f, 1.0f))); }

TEST_F(PhysicsTest, RotationFreezeIsAboutTheBodysOwnAxes) {
    // The same torques run with and without the freeze. The free run proves that they really would
    // roll the body, without which the frozen result would mean little.
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "roll frozen" : "free");
        Engine::Get().Reset();
        Rigidbody* rb = BoxBody("Bike", Vec3(0, 5, 0), Vec3(0.4f, 1.0f, 1.8f), 12.0f);
        rb->useGravity = false;
        rb->angularDrag = 0.0f;
        if (frozen) rb->constraints = fw::FreezeRotationZ;
        // Facing world +x, so a freeze about the world's z axis would not stop this roll.
        rb->transform().SetRotation(fw::Euler(0, 90, 0));
        Steps(1);
        float worstRoll = 0.0f;
        // Yaw about the world's up while something tries to roll it about its own forward.
        // The roll goes in as impulses: a torque held over the step while the body turns would
        // leak into pitch, and yawing while pitched rolls any body locked about its forward axis.
        for (int i = 0; i < 60; ++i) {
            rb->AddTorque(Vec3(0, 6, 0));
            // The impulse of 4 * kDt carries the same angular momentum as a 4 N m torque held for
            // one step.
            rb->AddRelativeTorque(Vec3(0, 0, 4 * kDt), ForceMode::Impulse);
            Steps(1);
            worstRoll = std::max(worstRoll, std::abs(Roll(*rb)));
        }
        // Read before the pitching stage, because a steep pitch would make the heading unreliable.
        const float yawed = Yaw(*rb);
        // Stops the yaw left over from the first stage. Turning about world up while pitched would
        // roll even a body whose own forward axis is locked.
        rb->SetAngularVelocity(Vec3(0));
        // Then pitch about its own right, still with the roll torque on.
        for (int i = 0; i < 60; ++i) {
            rb->AddRelativeTorque(Vec3(6, 0, 0));
            rb->AddRelativeTorque(Vec3(0, 0, 4 * kDt), ForceMode::Impulse);
            Steps(1);
            worstRoll = std::max(worstRoll, std::abs(Roll(*rb)));
        }
        // Guards against a freeze that locks too much. About y the inertia is 12 * (0.4² + 1.8²) /
        // 12 = 3.4, so 6 N m for one second should turn the body by roughly 50 degrees.
        EXPECT_GT(std::abs(yawed - 90.0f), 10.0f);
        EXPECT_GT(std::abs(Pitch(*rb)), 10.0f);
        if (frozen)
            EXPECT_LT(worstRoll, 0.01f);
        else
            EXPECT_GT(worstRoll, 5.0f);
    }
}

TEST_F(PhysicsTest, PositionFreezeIsAlongWorldAxes) {
    Rigidbody* rb = BoxBody("Crate", Vec3(0, 5, 0));
    rb->transform().SetRotation(fw::Euler(30, 40, 0));
    // Flags combine with a bitwise or. Gravity stays on and the start velocity has an upward part,
    // so both have to be discarded for y to hold still. The body is tilted, so a freeze along its
    // own y axis would not keep the world height.
    rb->constraints = fw::FreezePositionY | fw::FreezeRotation;
    rb->SetVelocity(Vec3(1, 2, 0));
    // A force lasts one step, so 60 N on 1 kg adds 60 / 60 = 1 m/s along z, an axis left free.
    rb->AddForce(Vec3(0, 0, 60));
    Steps(60);
    const Vec3 p = rb->transform().position();
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    EXPECT_NEAR(p.x, 1.0f, 0.02f);
    EXPECT_GT(p.z, 0.2f);
    EXPECT_LT(fw::Angle(rb->transform().rotation(), fw::Euler(30, 40, 0)), 0.01f);
}

TEST_F(PhysicsTest, CentreOfMassChangesMoveThePivotNotTheObject) {
    Rigidbody* rb = BoxBody("Bike", Vec3(1, 2, 3), Vec3(1, 1, 2));
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    rb->transform().SetRotation(fw::Euler(0, 30, 0));
    Steps(1);
    const Vec3 start = rb->transform().position();
    // The second value repeats the first, so writing an unchanged centre must also leave the body
    // alone. The third moves the centre from one offset to another and not just away from the
    // origin.
    for (Vec3 c : {Vec3(0, -0.5f, 0.3f), Vec3(0, -0.5f, 0.3f), Vec3(1, 0, 0)}) {
        rb->centerOfMass = c;
        // Read before any step: position() means the object's origin and must not jump when the
        // centre of mass changes. Bullet keeps its transform at the centre of mass, so the offset
        // has to be converted on the way in and out.
        EXPECT_NEAR(fw::vec::Distance(rb->position(), start), 0.0f, 1e-5f);
        Steps(1);
        EXPECT_NEAR(fw::vec::Distance(rb->transform().position(), start), 0.0f, 1e-5f);
        // Moving the centre must not look like motion. A velocity worked out from the shifted
        // Bullet transform would show up here.
        EXPECT_NEAR(fw::vec::Magnitude(rb->velocity()), 0.0f, 1e-6f);
    }
    // Spinning, it turns about the new centre, which stays put while the origin circles it.
    const Vec3 pivot = rb->worldCenterOfMass();
    // The centre is given in the body's own axes, so its world place is the start plus the offset
    // turned by the body's 30 degrees.
    EXPECT_NEAR(fw::vec::Distance(pivot, start + fw::Euler(0, 30, 0) * Vec3(1, 0, 0)), 0.0f, 1e-5f);
    rb->SetAngularVelocity(Vec3(0, 1, 0));
    Steps(60);
    EXPECT_NEAR(fw::vec::Distance(rb->worldCenterOfMass(), pivot), 0.0f, 1e-3f);
    // velocity() is that of the centre of mass, which is why it stays zero while the object's
    // origin travels round it.
    EXPECT_NEAR(fw::vec::Magnitude(rb->velocity()), 0.0f, 1e-4f);
    // The origin circles at a radius of 1 m, and one radian later it lies a chord of 2 sin(0.5),
    // about 0.96 m, from where it began.
    EXPECT_NEAR(fw::vec::Distance(rb->transform().position(), start), 2.0f * std::sin(0.5f), 1e-2f);
}

// ---------------------------------------------------------------------------------------------
// Events

TEST_F(PhysicsTest, TriggerAndCollisionEventsReachTheColliderAndTheBody) {
    // Runs the same fall with the sphere on the body's own object and on a child. With a child,
    // both the child and the body's object must hear about each event, once each.
    for (bool onChild : {true, false}) {
        SCOPED_TRACE(onChild ? "collider on a child" : "collider on the body's object");
        Engine::Get().Reset();
        GameObject* ground = GroundBox();
        auto* groundRec = ground->AddComponent<PhysicsRecorder>();
        GameObject* zone = Object("Zone", Vec3(0, 3, 0), "Zone");
        // The trigger spans y = 2.5 to 3.5, so the ball starting at 6 enters it, leaves it below
        // and then meets the ground.
        Box(zone, Vec3(4, 1, 4))->isTrigger = true;
        auto* zoneRec = zone->AddComponent<PhysicsRecorder>();

        GameObject* ball = Object("Ball", Vec3(0, 6, 0), "Ball");
        auto* rb = ball->AddComponent<Rigidbody>();
        auto* ballRec = ball->AddComponent<PhysicsRecorder>();
        GameObject* hull = ball;
        if (onChild) {
            hull = GameObject::Create("Hull", &ball->transform());
            hull->SetTag("Hull");
        }
        auto* sphere = hull->AddComponent<fw::SphereCollider>();
        // When the sphere sits on the ball itself, ballRec already listens there. A second
        // recorder would only repeat it, so the pointer stays null and the loop skips it.
        auto* hullRec = onChild ? hull->AddComponent<PhysicsRecorder>() : nullptr;

        // The ball has 5.5 m to fall, which takes about 1.06 s, so two seconds cover the trigger,
        // the landing and the time after it.
        Steps(120);
        for (PhysicsRecorder* r : {ballRec, hullRec}) {
            if (!r) continue;
            EXPECT_EQ(r->enters, Tags{"Zone"});
            EXPECT_EQ(r->exits, Tags{"Zone"});
            // This has to be a fatal check, since the code below reads collisions[0].
            ASSERT_EQ(r->hits, Tags{"Ground"});
            const Collision& c = r->collisions[0];
            // The ground has no Rigidbody, so this side of the event carries a null body, and the
            // transform is that of the collider's object.
            EXPECT_EQ(c.rigidbody, nullptr);
            EXPECT_EQ(c.transform, &ground->transform());
            EXPECT_GT(c.relativeVelocity.y, 9.0f);  // about sqrt(2 g 5.5) = 10.4, upward seen from the ball
            EXPECT_GT(c.impulse.y, 0.0f);
            ASSERT_FALSE(c.contacts.empty());
            EXPECT_EQ(c.contacts[0].thisCollider, sphere);
            EXPECT_GT(c.contacts[0].normal.y, 0.99f);
        }
        const std::string hullTag = onChild ? "Hull" : "Ball";
        EXPECT_EQ(zoneRec->enters, Tags{hullTag});
        EXPECT_EQ(zoneRec->exits, Tags{hullTag});
        // The tag comes from the object that holds the collider, so the ground sees Hull when the
        // sphere is on the child. The transform checked below is nevertheless the one of the
        // body's object.
        ASSERT_EQ(groundRec->hits, Tags{hullTag});
        const Collision& g = groundRec->collisions[0];
        EXPECT_EQ(g.rigidbody, rb);
        EXPECT_EQ(g.collider, sphere);
        EXPECT_EQ(g.transform, &ball->transform());
        // The same contact seen from the other side: relative velocity, impulse and normal all
        // point the opposite way to the ball's record.
        EXPECT_LT(g.relativeVelocity.y, -9.0f);
        EXPECT_LT(g.impulse.y, 0.0f);
        EXPECT_LT(g.contacts[0].normal.y, -0.99f);
        EXPECT_NEAR(g.contacts[0].point.y, 0.0f, 0.05f);
    }
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndMoveWhatTheyTouch) {
    GroundBox();
    Rigidbody* a = BoxBody("A", Vec3(-2, 1, 0));
    Rigidbody* b = BoxBody("B", Vec3(2, 1, 0));
    auto* aRec = a->gameObject().AddComponent<PhysicsRecorder>();
    auto* bRec = b->gameObject().AddComponent<PhysicsRecorder>();
    // Both land in the same step, A first (it was made first): A's callback lifts A back up and
    // destroys B, whose landing then goes unreported.
    aRec->onHit = [&](PhysicsRecorder&) {
        a->transform().SetPosition(Vec3(-2, 5, 0));
        // The hook runs a second time when A lands again. It captures b by reference and clears it
        // after destroying the object, which keeps the second run from touching a dead body.
        if (b) fw::Destroy(&b->gameObject());
        b = nullptr;
    };
    // A falls 0.5 m in about 0.32 s, is lifted to y = 5 and falls 4.5 m in another 0.96 s, so both
    // landings fit into two seconds.
    Steps(120);
    EXPECT_EQ(aRec->hits, (Tags{"Ground", "Ground"}));  // landed, was lifted, landed again
    // B's recorder was destroyed along with B, so A's is the one the search finds.
    EXPECT_EQ(fw::FindObjectOfType<PhysicsRecorder>(), aRec);
    (void)bRec;
}

TEST_F(PhysicsTest, ABodysTriggerCanLeaveTheStaticSolidsOut) {
    GroundBox(1.0f);  // the trigger stands half in it
    GameObject* zone = Object("Zone", Vec3(0, 1, 0), "Zone");
    Box(zone, Vec3(4, 4, 4))->isTrigger = true;
    Rigidbody* crate = BoxBody("Crate", Vec3(0.5f, 1, 0));
    crate->isKinematic = true;
    GameObject* rider = Object("Rider", Vec3(0, 1, 0), "Rider");
    auto* body = rider->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* box = Box(rider, Vec3(1, 1, 1));
    box->isTrigger = true;
    // The rider reaches from y = 0.5 to 1.5 and overlaps the ground, whose top is at 1. Without
    // this flag the ground would be reported along with the crate and the zone.
    box->meetsStaticSolids = false;
    auto* rec = rider->AddComponent<PhysicsRecorder>();
    Steps(2);
    // Both enters belong to the same overlap and their order is not what is being tested, so the
    // tags are sorted before the comparison.
    std::sort(rec->enters.begin(), rec->enters.end());
    EXPECT_EQ(rec->enters, (Tags{"Crate", "Zone"})) << "triggers and bodies, not the ground";
    // Changed on a placed trigger, it holds from the next step.
    box->meetsStaticSolids = true;
    Steps(2);
    // The sort above has already run, so a new event is appended last and back() picks it out.
    EXPECT_EQ(rec->enters.back(), "Ground");
    box->meetsStaticSolids = false;
    Steps(2);
    // Taking the static solids out again ends the overlap with an ordinary exit, while the crate
    // and the zone stay inside and report none.
    EXPECT_EQ(rec->exits, Tags{"Ground"});
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(PhysicsTest, CastsSkipTheIgnoredBodyAndTriggers) {
    GroundBox();
    // Scaled up to 2 m tall: its top is at 3.
    Rigidbody* crate = BoxBody("Crate", Vec3(0, 2, 0));
    crate->transform().SetLocalScale(Vec3(1, 2, 1));
    GameObject* zone = Object("Zone", Vec3(0, 5, 0), "Zone");
    Box(zone, Vec3(4, 1, 4))->isTrigger = true;

    struct Case {
        const char* name;
        // The filter's members are the body to leave out and whether triggers count, in that
        // order, as the cases fill them in.
        fw::QueryFilter filter;
        const char* hitTag;
        float top;
    };
    const Case cases[] = {
        {"default", {}, "Crate", 3.0f},
        {"ignoring the crate", {crate, false}, "Ground", 0.0f},
        {"with triggers", {nullptr, true}, "Zone", 5.5f},
        {"with triggers, ignoring the crate", {crate, true}, "Zone", 5.5f},
    };
    // Before any step: the casts see colliders made this frame.
    for (const Case& c : cases) {
        // Radius 0 stands for a plain ray, so each filter is run through both query functions with
        // the same expectations.
        for (float radius : {0.0f, 0.25f}) {
            SCOPED_TRACE(std::string(c.name) + (radius > 0 ? ", sphere" : ", ray"));
            fw::RaycastHit hit;
            const bool found = radius > 0 ? Physics::SphereCast(Vec3(0.2f, 10, 0), radius, Vec3(0, -2, 0), 20, hit, c.filter)
                                          : Physics::Raycast(Vec3(0.2f, 10, 0), Vec3(0, -2, 0), 20, hit, c.filter);
            ASSERT_TRUE(found);
            EXPECT_EQ(hit.collider->tag(), c.hitTag);
            // Only the crate has a Rigidbody. Ground and zone are static, so a hit on them reports
            // a null body.
            EXPECT_EQ(hit.rigidbody, std::string(c.hitTag) == "Crate" ? crate : nullptr);
            // The direction passed in has length 2, yet distances are in metres, so the cast must
            // normalise it. For the sphere the distance is how far its centre travels: onto the
            // crate, 10 - 3 - 0.25 = 6.75.
            EXPECT_NEAR(hit.distance, 10.0f - c.top - radius, 1e-4f);
            EXPECT_NEAR(hit.point.y, c.top, 1e-4f);
            EXPECT_LT(fw::vec::Distance(hit.normal, fw::vec::kUp), 1e-5f);
        }
    }
    fw::RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), 20, hit));
    // A 4 m ray from y = 10 ends at 6, above everything in the scene, so the length limit has to
    // be respected.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 4, hit));
}

// Short rays that hit no trigger are tested against a grid of the static solids and the bodies
// instead of Bullet's broadphase: over a field of boxes of every size and turn, with bodies and
// triggers among them, every ray, short or long, must meet just what the broadphase meets.
TEST_F(PhysicsTest, RaysMeetWhatTheBroadphaseMeets) {
    // The fixed seed makes a failing ray index repeatable on the same build. Field and rays draw
    // from one sequence, so adding or removing a draw changes everything after it.
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Box(Object("Floor", Vec3(0, -1, 0)), Vec3(300, 1, 300));  // over the whole grid
    for (int i = 0; i < 160; ++i) {
        GameObject* g = Object("Block", Vec3(uniform(-100, 100), uniform(-1, 4), uniform(-100, 100)));
        g->transform().SetRotation(fw::Euler(uniform(-30, 30), uniform(0, 360), uniform(-30, 30)));
        const float reach = i % 20 == 0 ? 60.0f : 6.0f;  // a few long walls over many cells
        // Every seventh block is a trigger, which neither cast may report. They lie among the
        // solids, so a ray often has to pass through one to reach its true hit.
        Box(g, Vec3(uniform(0.2f, reach), uniform(0.2f, 3), uniform(0.2f, 6)))->isTrigger = i % 7 == 0;
    }
    for (int i = 0; i < 6; ++i) BoxBody("Crate", Vec3(uniform(-20, 20), 4, uniform(-20, 20)));
    // Lets the world take in the new colliders and the falling crates before the two casts are
    // compared.
    Steps(2);

    // The reference cast needs the trigger group left out of its mask, because Physics::Raycast
    // skips triggers by default.
    const int solids = fw::PhysicsWorld::kDynamicSolid | fw::PhysicsWorld::kStaticSolid | fw::PhysicsWorld::kKinematicSolid;
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        const Vec3 origin(uniform(-110, 110), uniform(0, 8), uniform(-110, 110));
        const Vec3 direction = fw::vec::Normalized(Vec3(uniform(-1, 1), uniform(-3, 0.5f), uniform(-1, 1)));
        // One ray in ten is long, 20 m or more, and the rest are at most 8 m, so both search paths
        // described above are exercised.
        const float length = i % 10 == 0 ? uniform(20, 200) : uniform(0.3f, 8);
        fw::RaycastHit hit;
        const bool found = Physics::Raycast(origin, direction, length, hit);
        const btVector3 from = fw::bt::ToBt(origin), to = fw::bt::ToBt(origin + direction * length);
        btCollisionWorld::ClosestRayResultCallback ref(from, to);
        ref.m_collisionFilterMask = solids;
        // Selects Bullet's GJK ray cast for convex shapes in place of its default sub-simplex one,
        // so the reference distance is good enough for the tolerance below.
        ref.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        Physics::NativeWorld()->rayTest(from, to, ref);
        // Agreement on a miss counts as much as on a hit. This check is also fatal, because the
        // lines below read the object that was hit.
        ASSERT_EQ(found, ref.hasHit());
        if (!found) continue;
        ++hits;
        // A Bullet object points back to its Rigidbody if it has one and otherwise to its
        // collider. Both are turned into plain addresses so that one comparison serves for either
        // kind.
        const void* met = hit.rigidbody ? static_cast<const void*>(hit.rigidbody) : static_cast<const void*>(hit.collider);
        EXPECT_EQ(met, ref.m_collisionObject->getUserPointer());
        // Bullet reports a fraction of the segment from start to end, so it is multiplied by the
        // ray length to get metres.
        EXPECT_NEAR(hit.distance, ref.m_closestHitFraction * length, 1e-4f);
    }
    // If most rays missed, the comparison above would pass without showing much, so a minimum
    // number of hits is demanded.
    EXPECT_GT(hits, 200) << "the field is dense enough to test anything";
}

TEST_F(PhysicsTest, CastsReportExactDistancesAndNormals) {
    // Short casts, like a wheel's, onto a tilted box, a ball and a capsule's side: Bullet's own
    // convex casts would be millimetres and milliradians out.
    GameObject* slope = Object("Slope", Vec3(0, 0, 0));
    slope->transform().SetRotation(fw::Euler(0, 0, 20));
    Box(slope, Vec3(10, 1, 10));
    const Vec3 slopeUp = slope->transform().up();
    // The local y of 0.5 is the top face of the 1 m thick box, so this point lies on the tilted
    // surface itself.
    const Vec3 slopeTop = slope->transform().TransformPoint(Vec3(0.3f, 0.5f, 0.2f));
    Rigidbody* ball = BoxBody("Ball", Vec3(20, 0, 0));
    // BoxBody always adds a box. It is switched off so that the sphere added next is the only
    // shape the casts can meet.
    ball->GetComponent<fw::BoxCollider>()->SetEnabled(false);
    ball->gameObject().AddComponent<fw::SphereCollider>()->radius = 0.5f;
    GameObject* pole = Object("Pole", Vec3(-20, 0, 0));
    // With a height of 4 and a radius of 0.5, the straight part runs from y = -1.5 to 1.5, so the
    // chosen point at y = 1.2 is on the side and not on a cap.
    pole->AddComponent<fw::CapsuleCollider>()->height = 4.0f;  // radius 0.5 along y

    struct Case {
        const char* name;
        Vec3 surface, normal;  // the point the cast should reach and the normal there
    };
    const Vec3 onBall = Vec3(20, 0, 0) + 0.5f * fw::vec::Normalized(Vec3(-1, 0.6f, 0.3f));
    const Case cases[] = {
        {"tilted box", slopeTop, slopeUp},
        {"ball", onBall, fw::vec::Normalized(onBall - Vec3(20, 0, 0))},
        {"capsule side", Vec3(-20.5f, 1.2f, 0), Vec3(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        for (float radius : {0.0f, 0.1f}) {
            SCOPED_TRACE(std::string(c.name) + (radius > 0 ? ", sphere" : ", ray"));
            // Come in at a slant, from 0.8 m off the surface.
            const Vec3 dir = fw::vec::Normalized(-c.normal + Vec3(0.2f, -0.1f, 0.15f));
            // A sphere touches when its centre is `radius` off the surface.
            const Vec3 start = c.surface + c.normal * radius - dir * 0.8f;
            fw::RaycastHit hit;
            const bool found = radius > 0 ? Physics::SphereCast(start, radius, dir, 1.0f, hit) : Physics::Raycast(start, dir, 1.0f, hit);
            ASSERT_TRUE(found);
            EXPECT_LT(fw::vec::Distance(hit.normal, c.normal), 1e-5f);
            // The start was placed so that the travel is 0.8 m for the ray and the sphere alike.
            // The distance follows the sphere's centre.
            EXPECT_NEAR(hit.distance, 0.8f, 1e-4f);
            // The reported point is where the surfaces touch, not the sphere's centre, so it is
            // the same for both radii.
            EXPECT_LT(fw::vec::Distance(hit.point, c.surface), 1e-4f);
        }
    }
}

TEST_F(PhysicsTest, HeightFieldSamplesSitWhereDocumented) {
    // One 2 m cell at (10, 0, 20) with only its far corner raised: the diagonal from sample
    // (1, 0) to (0, 1) keeps the near triangle flat.
    GameObject* g = Object("Terrain", Vec3(10, 0, 20));
    auto* hf = g->AddComponent<fw::HeightFieldCollider>();
    hf->width = hf->depth = 2;
    hf->cellSize = 2.0f;
    // Index 3 is the corner at x = 2, z = 2. The other three samples are zero, so the triangle
    // containing the object's own position is flat.
    hf->heights = {0, 0, 0, 2};
    struct Case {
        float x, z, height;
    };
    // Points with x + z below 2 lie on the flat triangle. Beyond the diagonal the height is x + z
    // - 2: 1.5 and 1.5 give 1, and 1.9 and 1.9 give 1.8. A diagonal running the other way would
    // raise the points at 1.2 and 0.6.
    for (Case c : {Case{0.5f, 0.5f, 0}, Case{1.2f, 0.6f, 0}, Case{0.6f, 1.2f, 0}, Case{1.5f, 1.5f, 1}, Case{1.9f, 1.9f, 1.8f}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        fw::RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(10 + c.x, 5, 20 + c.z), Vec3(0, -1, 0), 10, hit));
        EXPECT_NEAR(hit.point.y, c.height, 1e-4f);
        EXPECT_EQ(hit.collider, hf);
    }
    hf->heights[3] = 4;  // edited in place: seen only once asked for
    Steps(1);
    fw::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(11.5f, 5, 21.5f), Vec3(0, -1, 0), 10, hit));
    // Still the old surface, although a step has passed. Writing into the array does not reach the
    // shape by itself.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    hf->Rebuild();
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(11.5f, 5, 21.5f), Vec3(0, -1, 0), 10, hit));
    // After Rebuild the corner counts as 4 m high, so the point halfway up the far triangle is at
    // 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Sleeping

TEST_F(PhysicsTest, TeleportedSleepingBodyWakesAndFalls) {
    GroundBox();
    Rigidbody* rb = BoxBody("Crate", Vec3(0, 0.6f, 0));
    // Waits for the body to fall asleep by itself and gives up after 600 steps, ten seconds, so a
    // body that stays awake fails the next check instead of hanging the test.
    for (int i = 0; i < 600 && !rb->IsSleeping(); ++i) Steps(1);
    ASSERT_TRUE(rb->IsSleeping());
    const Vec3 rest = rb->transform().position();
    Steps(10);
    // Compared exactly: no drift at all is tolerated while asleep, not even from converting the
    // pose back and forth.
    EXPECT_EQ(rb->transform().position(), rest);  // a sleeping body is left alone

    rb->transform().SetPosition(Vec3(4, 5, 0));
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    // With the step above this makes 0.35 s of falling, about 0.6 m down and 3.4 m/s, enough to
    // pass both limits below.
    Steps(20);
    EXPECT_LT(rb->transform().position().y, 4.5f);
    EXPECT_LT(rb->velocity().y, -2.0f);
    EXPECT_NEAR(rb->transform().position().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, ATeleportIsNotUndoneByAMoveAskedForBeforeIt) {
    GroundBox();
    Rigidbody* rb = BoxBody("Crate", Vec3(0, 0.5f, 0));
    Steps(10);
    const Quat quarter = fw::Euler(0, 90, 0);
    // Asked for, then the Transform set: the later teleport stands.
    rb->MoveRotation(fw::Euler(0, 45, 0));
    // This replaces the pending 45 degree turn. If the older request were still carried out during
    // the step, the body would end at 45 degrees and not at 90.
    rb->transform().SetPositionAndRotation(Vec3(3, 0.5f, 0), quarter);
    Steps(1);
    EXPECT_LT(fw::Angle(rb->transform().rotation(), quarter), 0.1f);
    EXPECT_NEAR(rb->transform().position().x, 3.0f, 1e-3f);
    // The Transform set, then a turn worked out from the body's rotation: it builds on it.
    rb->transform().SetRotation(fw::kIdentity);
    // rotation() must already return the identity just written to the Transform. Were it still the
    // earlier quarter turn, the product would be 180 degrees.
    rb->MoveRotation(rb->rotation() * quarter);
    Steps(1);
    EXPECT_LT(fw::Angle(rb->transform().rotation(), quarter), 0.1f);
}

TEST_F(PhysicsTest, WritesWakeASleepingBody) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> write;
    };
    const Case cases[] = {
        {"velocity", [](Rigidbody& r) { r.SetVelocity(Vec3(0, 3, 0)); }},
        {"force", [](Rigidbody& r) { r.AddForce(Vec3(0, 400, 0)); }},
        {"move", [](Rigidbody& r) { r.MovePosition(Vec3(0, 3, 0)); }},
        {"wake up", [](Rigidbody& r) { r.WakeUp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GroundBox();
        Rigidbody* rb = BoxBody("Crate", Vec3(0, 0.5f, 0));
        Steps(1);
        // Put to sleep by hand, and the five steps that follow prove that it stays asleep, so the
        // waking seen later is caused by the write alone.
        rb->Sleep();
        Steps(5);
        ASSERT_TRUE(rb->IsSleeping());
        c.write(*rb);
        Steps(1);
        EXPECT_FALSE(rb->IsSleeping());
    }
}

// ---------------------------------------------------------------------------------------------
// Fast bodies and bad numbers

TEST_F(PhysicsTest, FastBodiesLandOnTopOfTheGroundAtAnySpeed) {
    // At 1000 m/s the slab covers 8.3 m in a sub-step, over forty times its own thickness. Plain
    // overlap tests would find it already far below the ground.
    struct Ground {
        const char* name;
        std::function<void()> build;  // surface at y = 0
    };
    const Ground grounds[] = {
        {"box a metre thick", [] { GroundBox(); }},
        {"mesh with no thickness",
         [] { Object("Ground", Vec3(0.0f), "Ground")->AddComponent<fw::MeshCollider>()->mesh = Quad(40, 0); }},
    };
    // A 0.2 m thin slab thrown at it: the steps carry it many times its own thickness.
    const Vec3 throws[] = {{0, -20, 0}, {0, -60, 0}, {0, -150, 0}, {0, -300, 0}, {0, -1000, 0}, {10, -300, 0}};
    for (const Ground& g : grounds) {
        for (Vec3 v : throws) {
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(v.x) + ", " + std::to_string(v.y));
            Engine::Get().Reset();
            g.build();
            Rigidbody* rb = BoxBody("Slab", Vec3(0, 3, 0), Vec3(1, 0.2f, 1), 10.0f);
            rb->SetVelocity(v);
            // Starts above the slab's first height of 3, so the first step already replaces it.
            float lowest = 10.0f;
            for (int i = 0; i < 120; ++i) {
                Steps(1);
                // The lowest point is taken after each step, so a slab that sinks into the ground
                // and is pushed out again still fails, even if its final position is right.
                lowest = std::min(lowest, rb->transform().position().y);
            }
            EXPECT_GT(lowest, 0.03f) << "went into the ground";
            // Half of the slab's 0.2 m thickness: it has to lie flat on the surface with no bounce
            // or lasting offset.
            EXPECT_NEAR(rb->transform().position().y, 0.1f, 0.02f);
            EXPECT_LT(fw::vec::Magnitude(rb->velocity()), 0.05f);
        }
    }
}

TEST_F(PhysicsTest, SweptBodiesStillSlideAndRestOnTheGround) {
    // The sweep takes out speed into a surface only: along it, and away from it, nothing.
    GroundBox()->GetComponent<fw::BoxCollider>()->friction = 0.0f;
    Rigidbody* rb = BoxBody("Puck", Vec3(0, 0.1f, 0), Vec3(1, 0.2f, 1));
    rb->gameObject().GetComponent<fw::BoxCollider>()->friction = 0.0f;
    // Lets the puck come into contact with the ground first, since sliding on an existing contact
    // is the case in question.
    Steps(10);
    rb->SetVelocity(Vec3(0, 0, 60));
    // Six steps at 60 m/s cover 6 m, which keeps the puck on the ground box that reaches 20 m from
    // the centre. Friction is zero on both sides, so any loss of speed would come from the sweep.
    Steps(6);
    EXPECT_NEAR(rb->velocity().z, 60.0f, 0.5f);
    EXPECT_NEAR(rb->transform().position().y, 0.1f, 0.02f);
    rb->SetVelocity(Vec3(0, 80, 0));
    // One step at 80 m/s lifts the puck by about 1.3 m, unless the contact it is leaving holds it
    // back.
    Steps(1);
    EXPECT_GT(rb->transform().position().y, 1.0f) << "thrown up off the ground";
}

TEST_F(PhysicsTest, NumbersThatWouldBreakABodyAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> write;
    };
    const Case cases[] = {
        {"NaN velocity", [&](Rigidbody& r) { r.SetVelocity(Vec3(nan, 0, 0)); }},
        {"infinite velocity", [&](Rigidbody& r) { r.SetVelocity(Vec3(0, -inf, 0)); }},
        {"NaN angular velocity", [&](Rigidbody& r) { r.SetAngularVelocity(Vec3(0, nan, 0)); }},
        {"infinite force", [&](Rigidbody& r) { r.AddForce(Vec3(inf, 0, 0), ForceMode::Impulse); }},
        {"NaN torque", [&](Rigidbody& r) { r.AddTorque(Vec3(nan, 0, 0)); }},
        {"NaN move", [&](Rigidbody& r) { r.MovePosition(Vec3(0, nan, 0)); }},
        {"NaN turn", [&](Rigidbody& r) { r.MoveRotation(Quat(nan, 0, 0, 0)); }},
        {"NaN teleport", [&](Rigidbody& r) { r.transform().SetPosition(Vec3(nan, 0, 0)); }},
        {"infinite teleport", [&](Rigidbody& r) { r.transform().SetPosition(Vec3(0, inf, 0)); }},
        {"NaN mass", [&](Rigidbody& r) { r.mass = nan; }},
        {"infinite mass", [&](Rigidbody& r) { r.mass = inf; }},
        {"zero mass", [&](Rigidbody& r) { r.mass = 0.0f; }},
        {"negative mass", [&](Rigidbody& r) { r.mass = -5.0f; }},
        {"NaN centre of mass", [&](Rigidbody& r) { r.centerOfMass = Vec3(nan, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GroundBox();
        Rigidbody* rb = BoxBody("Crate", Vec3(0, 0.5f, 0), Vec3(1), 2.0f);
        // The crate is already at rest before the bad write, so any movement afterwards comes from
        // that write.
        Steps(30);
        // Drops earlier lines, so an error found below must have been logged by the write or by
        // the steps after it.
        fw::log::Clear();
        c.write(*rb);
        Steps(60);
        // Refused and said so; the body rests where it was, as it was.
        EXPECT_TRUE(std::any_of(fw::log::Lines().begin(), fw::log::Lines().end(),
                                [](const fw::LogLine& l) { return l.level == fw::LogLevel::Error; }));
        // A plain field such as mass takes the bad value when it is assigned. The steps must have
        // put the last good value back, compared exactly here.
        EXPECT_EQ(rb->mass, 2.0f);
        EXPECT_EQ(rb->centerOfMass, Vec3(0.0f));
        EXPECT_LT(fw::vec::Distance(rb->transform().position(), Vec3(0, 0.5f, 0)), 0.01f);
        EXPECT_LT(fw::vec::Magnitude(rb->velocity()), 0.05f);
        EXPECT_LT(fw::Angle(rb->transform().rotation(), fw::kIdentity), 0.5f);
    }
}

// Here values go in through the reflected field setters, which must throw at once. No step runs,
// so the check on the fields sees what the setters themselves left behind.
TEST_F(PhysicsTest, ScriptsCannotWriteBrokenNumbersIntoFields) {
    Rigidbody* rb = BoxBody("Crate", Vec3(0, 0.5f, 0), Vec3(1), 2.0f);
    const fw::TypeInfo& body = rb->Type();
    const fw::TypeInfo& place = rb->transform().Type();
    struct Case {
        const fw::TypeInfo* type;
        // The setter receives an untyped pointer, so self has to be an object of the type given
        // beside it.
        void* self;
        const char* field;
        fw::Value value;
        const char* says;
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    // The case with 1e300 is finite as a double but far beyond the largest float, about 3.4e38. It
    // has to be judged after narrowing and is refused as not finite.
    const Case cases[] = {
        {&body, rb, "mass", fw::Value(0.0), "above 0"},
        {&body, rb, "mass", fw::Value(-1.0), "above 0"},
        {&body, rb, "mass", fw::Value(nan), "finite"},
        {&body, rb, "mass", fw::Value(inf), "finite"},
        {&body, rb, "mass", fw::Value(1e300), "finite"},
        {&body, rb, "velocity", fw::Value(Vec3(0, nan, 0)), "finite"},
        {&body, rb, "angularVelocity", fw::Value(fw::Value::List{0.0, inf, 0.0}), "finite"},
        {&body, rb, "centerOfMass", fw::Value(Vec3(inf, 0, 0)), "finite"},
        {&place, &rb->transform(), "localPosition", fw::Value(Vec3(nan, 0, 0)), "finite"},
        {&place, &rb->transform(), "localRotation", fw::Value(Vec3(0, inf, 0)), "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.says);
        try {
            c.type->FindField(c.field)->set(c.self, c.value);
            // Reached only when the setter did not throw. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const fw::ValueError& e) {
            // The message has to name the right reason: a zero or negative mass is told it must be
            // above 0, a NaN or an infinity that it must be finite.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The setters must check before they store: after ten refused writes, nothing on the body or
    // its transform has changed.
    EXPECT_EQ(rb->mass, 2.0f);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
    EXPECT_EQ(rb->transform().position(), Vec3(0, 0.5f, 0));
    rb->Type().FindField("mass")->set(rb, fw::Value(3.5));
    EXPECT_EQ(rb->mass, 3.5f) << "a good mass is taken";
}

// ---------------------------------------------------------------------------------------------
// Joints

TEST_F(PhysicsTest, HingeKeepsTwoBodiesTogether) {
    // A hangs from the world by its top edge; B hangs from A's bottom edge. Both hinge about x.
    Rigidbody* a = BoxBody("A", Vec3(0, 0, 0), Vec3(0.2f, 1, 0.2f));
    // No connectedBody is set, so this hinge holds A to a fixed point of the world.
    auto* top = a->gameObject().AddComponent<fw::HingeJoint>();
    top->anchor = Vec3(0, 0.5f, 0);
    Rigidbody* b = BoxBody("B", Vec3(0, -1, 0), Vec3(0.2f, 1, 0.2f));
    auto* middle = b->gameObject().AddComponent<fw::HingeJoint>();
    // Anchors are in the local space of the object holding the joint. B's point (0, 0.5, 0) is at
    // world y = -0.5, which is A's bottom edge.
    middle->anchor = Vec3(0, 0.5f, 0);
    middle->connectedBody = a;
    // The push is along z, which the x hinges allow, and being at B's centre it makes both bodies
    // swing.
    b->AddForce(Vec3(0, 0, 3), ForceMode::Impulse);
    float swing = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Steps(1);
        // The anchors are recomputed from the two poses after each step, so a joint that comes
        // apart for a moment is caught.
        const Vec3 aTop = a->transform().TransformPoint(Vec3(0, 0.5f, 0));
        const Vec3 aBottom = a->transform().TransformPoint(Vec3(0, -0.5f, 0));
        const Vec3 bTop = b->transform().TransformPoint(Vec3(0, 0.5f, 0));
        ASSERT_LT(fw::vec::Distance(aTop, Vec3(0, 0.5f, 0)), 0.02f) << "step " << i;
        ASSERT_LT(fw::vec::Distance(aBottom, bTop), 0.02f) << "step " << i;
        ASSERT_LT(std::abs(b->transform().position().x), 0.01f);  // no turning off the hinge axis
        swing = std::max(swing, std::abs(middle->angle()));
    }
    EXPECT_GT(swing, 10.0f);
    EXPECT_TRUE(top->isConnected() && middle->isConnected());

    // Destroying the connected body breaks the joint; B falls.
    fw::Destroy(&a->gameObject());
    // A free fall of one second is about 4.9 m, so B ends far below -2 unless something still
    // holds it.
    Steps(60);
    EXPECT_FALSE(middle->isConnected());
    EXPECT_LT(b->transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, HingeAngleFollowsTheRightHandRuleAndStopsAtItsLimits) {
    // A door hinged to the world about x through its centre, pushed either way for a second.
    // The world is the connected body, so the hinge reads minus the door's own turn, and its
    // limits of -10..40 let the door turn from -40 to 10.
    struct Case {
        float torque;  // about +x
        bool limited;
        float lo, hi;  // where the door ends up, degrees about +x
    };
    // Inertia about x is (1 + 1) / 12 = 1/6, so 0.5 N m gives 3 rad/s² and about 86 degrees in a
    // second, hence the free range of 70 to 95. With limits the door stops near 10 one way and
    // near -40 the other, so a swapped sign would be noticed.
    for (Case c : {Case{0.5f, false, 70, 95}, Case{-0.5f, false, -95, -70}, Case{0.5f, true, 8, 12},
                   Case{-0.5f, true, -42, -38}}) {
        SCOPED_TRACE(std::to_string(c.torque) + (c.limited ? " limited" : " free"));
        Engine::Get().Reset();
        Rigidbody* rb = BoxBody("Door", Vec3(0, 2, 0), Vec3(0.2f, 1, 1));
        rb->useGravity = false;
        auto* hinge = rb->gameObject().AddComponent<fw::HingeJoint>();
        hinge->useLimits = c.limited;
        hinge->minAngle = -10;
        hinge->maxAngle = 40;
        for (int i = 0; i < 60; ++i) {
            rb->AddTorque(Vec3(c.torque, 0, 0));
            Steps(1);
        }
        // The door's turn about +x in the ordinary right-hand sense of these numbers.
        const float turned = glm::degrees(std::atan2(rb->transform().up().z, rb->transform().up().y));
        EXPECT_NEAR(hinge->angle(), -turned, 0.5f);
        EXPECT_GT(turned, c.lo);
        EXPECT_LT(turned, c.hi);
        // The hinge axis runs through the door's centre, so turning must not shift its position.
        EXPECT_NEAR(fw::vec::Distance(rb->transform().position(), Vec3(0, 2, 0)), 0.0f, 0.01f);
    }
}

TEST_F(PhysicsTest, ConeTwistHoldsTheAnchorAndLimitsTheSwing) {
    Rigidbody* arm = BoxBody("Arm", Vec3(0, 1, 0), Vec3(0.2f, 1, 0.2f));
    auto* shoulder = arm->gameObject().AddComponent<fw::ConeTwistJoint>();
    shoulder->anchor = Vec3(0, 0.5f, 0);
    // The axis points down along the arm from the shoulder, so the cone opens around the hanging
    // pose.
    shoulder->axis = Vec3(0, -1, 0);
    shoulder->swingAxis = Vec3(1, 0, 0);
    // Equal limits make the cone round. The push goes along both x and z, so the swing is not
    // confined to a single limit axis, and one bound of about 30 degrees serves in each direction.
    shoulder->swing1Limit = shoulder->swing2Limit = 30.0f;
    arm->AddForce(Vec3(4, 0, 2), ForceMode::Impulse);
    float worst = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        ASSERT_LT(fw::vec::Distance(arm->transform().TransformPoint(Vec3(0, 0.5f, 0)), Vec3(0, 1.5f, 0)), 0.02f);
        // Measures the angle between the arm's own downward direction and straight down. Twist
        // about the arm does not change it.
        worst = std::max(worst, fw::vec::Angle(-arm->transform().up(), Vec3(0, -1, 0)));
    }
    EXPECT_GT(worst, 20.0f);
    // The limit gives a little under impact, so four degrees above 30 are allowed. The lower bound
    // above proves that the arm got near the limit.
    EXPECT_LT(worst, 34.0f);
}

// ---------------------------------------------------------------------------------------------
// Determinism

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
};

// Builds one fixed scene and plays one fixed list of actions, returning poses in creation order.
// It starts with its own reset, so a second call must not depend on anything the first left in the
// engine.
std::vector<Pose> RunScript() {
    Engine::Get().Reset();
    GroundBox();
    GameObject* ramp = Object("Ramp", Vec3(0, 0, 6));
    ramp->transform().SetRotation(fw::Euler(-20, 0, 0));
    ramp->AddComponent<fw::MeshCollider>()->mesh = Quad(3, 0);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = Object("Body" + std::to_string(i), Vec3(float(i % 3) - 1.0f, 1.0f + 0.7f * i, 4.0f + 0.3f * i));
        // The turn grows with the index, so the bodies land on edges and corners and make many
        // different contacts, where a change in processing order would soon show.
        go->transform().SetRotation(fw::Euler(17.0f * i, 31.0f * i, 7.0f * i));
        switch (i % 3) {
            case 0: Box(go, Vec3(0.5f, 0.4f, 0.8f)); break;
            case 1: go->AddComponent<fw::SphereCollider>()->radius = 0.3f; break;
            default: go->AddComponent<fw::CapsuleCollider>()->radius = 0.2f; break;
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 1.0f + i;
        rb->drag = 0.1f;
        bodies.push_back(rb);
    }
    // Couples a box to a sphere, which puts a joint into the solver next to the contacts.
    bodies[3]->gameObject().AddComponent<fw::HingeJoint>()->connectedBody = bodies[4];
    for (int step = 0; step < 180; ++step) {
        // Pushes a different body every 20 steps: step 0 takes body 0, step 140 takes body 7 and
        // step 160 comes back to body 0. The force acts at a fixed world point, so it also sets
        // the bodies spinning.
        if (step % 20 == 0) bodies[step / 20 % 8]->AddForceAtPosition(Vec3(30, 80, -10), Vec3(0, 2, 5));
        if (step == 90) bodies[0]->centerOfMass = Vec3(0, -0.1f, 0.1f);
        Steps(1);
    }
    std::vector<Pose> out;
    for (Rigidbody* rb : bodies) out.push_back({rb->transform().position(), rb->transform().rotation(), rb->velocity()});
    return out;
}

TEST_F(PhysicsTest, SameScriptGivesBitIdenticalPoses) {
    const std::vector<Pose> first = RunScript();
    const std::vector<Pose> second = RunScript();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // Compares bytes, not rounded numbers, so a difference in the last bit fails, and so does
        // 0 against -0. The struct must stay free of padding, because padding bytes have no
        // defined content.
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Pose)), 0)
            << first[i].position.x << " " << second[i].position.x;
    }
}

// ---------------------------------------------------------------------------------------------
// Disabling

TEST_F(PhysicsTest, DisabledCollidersStopTheirContacts) {
    struct Case {
        const char* name;
        std::function<void(GameObject& ground, Rigidbody& box)> disable;
    };
    const Case cases[] = {
        {"ground collider", [](GameObject& g, Rigidbody&) { g.GetComponent<fw::BoxCollider>()->SetEnabled(false); }},
        {"ground object", [](GameObject& g, Rigidbody&) { g.SetActive(false); }},
        {"box collider", [](GameObject&, Rigidbody& b) { b.GetComponent<fw::BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GameObject* ground = GroundBox();
        Rigidbody* box = BoxBody("Crate", Vec3(0, 0.5f, 0));
        auto* rec = box->gameObject().AddComponent<PhysicsRecorder>();
        Steps(200);  // long enough to fall asleep
        ASSERT_NEAR(box->transform().position().y, 0.5f, 0.02f);
        c.disable(*ground, *box);
        // Removing the support has to wake the sleeping box. In 0.75 s it then falls about 2.8 m,
        // well below the -1 checked for.
        Steps(45);
        EXPECT_LT(box->transform().position().y, -1.0f);
        // The single hit is the first landing. Losing the contact and falling past the place must
        // not report another.
        EXPECT_EQ(rec->hits.size(), 1u);
    }
}

// Two bodies told to ignore each other pass through each other and nothing else: a box dropped
// on another lands on it unless ignored, then goes through to the ground, through kinematic
// switches, a spell out of the world and a reshape, with no collision event; lifted, the two
// push apart again.
TEST_F(PhysicsTest, IgnoredBodiesPassThroughEachOtherOnly) {
    struct Case {
        const char* name;
        bool ignore;
        std::function<void(Rigidbody& base, Rigidbody& drop)> meanwhile;  // in the first steps
        // Height of the dropped box's centre at rest: 1.5 on top of the base, 0.5 on the ground
        // inside it, and 0.45 once it has been shrunk to 0.9 m.
        float dropRestsAt;
    };
    const auto none = [](Rigidbody&, Rigidbody&) {};
    const Case cases[] = {
        {"not ignored", false, none, 1.5f},
        {"ignored", true, none, 0.5f},
        {"ignored, both switched kinematic and back",
         true,
         [](Rigidbody& base, Rigidbody& drop) {
             // Both bodies spend three steps as kinematic and then return. The ignored pair has to
             // survive the change of kind in both directions.
             base.isKinematic = drop.isKinematic = true;
             Steps(3);
             base.isKinematic = drop.isKinematic = false;
         },
         0.5f},
        {"ignored, both disabled and enabled again",
         true,
         [](Rigidbody& base, Rigidbody& drop) {
             // Disabling takes the bodies out of the world for a step. The pair must still be
             // ignored when they come back.
             base.SetEnabled(false);
             drop.SetEnabled(false);
             Steps(1);
             base.SetEnabled(true);
             drop.SetEnabled(true);
         },
         0.5f},
        {"ignored, met fast on a kinematic body",
         true,
         [](Rigidbody& base, Rigidbody& drop) {
             base.isKinematic = true;
             // At 40 m/s the box crosses the base within four steps. The sweep for fast bodies has
             // to respect the ignored pair too, or it would stop the box at a height of 1.5.
             drop.SetVelocity(Vec3(0, -40, 0));
             Steps(4);
             EXPECT_LT(drop.transform().position().y, 1.0f) << "not held up on the way through";
         },
         0.5f},
        {"ignored, then reshaped",
         true,
         [](Rigidbody&, Rigidbody& drop) {
             drop.GetComponent<fw::BoxCollider>()->size = Vec3(0.9f);
             Steps(1);
         },
         0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GroundBox();
        Rigidbody* base = BoxBody("Base", Vec3(0, 0.5f, 0));
        Rigidbody* drop = BoxBody("Drop", Vec3(0.1f, 2.5f, 0));
        auto* rec = drop->gameObject().AddComponent<PhysicsRecorder>();
        Physics::IgnoreCollision(*drop, *base, c.ignore);
        // Asked with the bodies in the opposite order, because the relation belongs to the pair
        // and not to either side.
        EXPECT_EQ(Physics::GetIgnoreCollision(*base, *drop), c.ignore);
        c.meanwhile(*base, *drop);
        Steps(120);
        EXPECT_NEAR(drop->transform().position().y, c.dropRestsAt, 0.03f);
        EXPECT_NEAR(base->transform().position().y, 0.5f, 0.03f);
        // One hit in total: an ignored box reports only the ground, and a box resting on the base
        // does not reach the ground.
        EXPECT_EQ(rec->hits, Tags{c.ignore ? "Ground" : "Base"});
        // A query made for one body does not see the other while ignored.
        fw::RaycastHit hit;
        fw::QueryFilter forDrop;
        forDrop.ignoreBody = drop;
        // The ray starts at y = 1.2. When the box rests on the base, that point is inside the box
        // itself, which the filter leaves out, so the base's top at 1.0 is met. When ignored, both
        // overlapping boxes are passed over and the ground is found.
        ASSERT_TRUE(Physics::Raycast(Vec3(0.3f, 1.2f, 0), Vec3(0, -1, 0), 5, hit, forDrop));
        EXPECT_EQ(hit.collider->tag(), c.ignore ? "Ground" : "Base");
        if (!c.ignore) continue;

        // Lifted while they overlap: they meet again and push apart.
        Physics::IgnoreCollision(*base, *drop, false);
        EXPECT_FALSE(Physics::GetIgnoreCollision(*drop, *base));
        Steps(120);
        // The boxes were overlapping with centres about 0.1 m apart. Renewed contact must push
        // them to roughly a box width.
        EXPECT_GT(fw::vec::Distance(drop->transform().position(), base->transform().position()), 0.9f);
    }
}

// Destroying either side of an ignored pair leaves nothing behind for a body made later.
TEST_F(PhysicsTest, AnIgnoredPairIsForgottenWhenEitherBodyGoes) {
    GroundBox();
    Rigidbody* base = BoxBody("Base", Vec3(0, 0.5f, 0));
    Rigidbody* drop = BoxBody("Drop", Vec3(0, 2.5f, 0));
    Physics::IgnoreCollision(*base, *drop);
    Steps(2);
    // Looks at Bullet's own ignore list on the base, where the pair must be entered exactly once.
    ASSERT_EQ(base->native()->getNumObjectsWithoutCollision(), 1);
    fw::Destroy(&drop->gameObject());
    Steps(2);
    // Bullet keeps plain pointers in this list. One left over for a destroyed body could match a
    // later body allocated at the same address.
    EXPECT_EQ(base->native()->getNumObjectsWithoutCollision(), 0);
    Rigidbody* next = BoxBody("Next", Vec3(0, 2.5f, 0));
    EXPECT_FALSE(Physics::GetIgnoreCollision(*base, *next));
    // The new body has to land on the base at 1.5 and not sink through it, so the pair is
    // forgotten in the simulation as well as in the query.
    Steps(120);
    EXPECT_NEAR(next->transform().position().y, 1.5f, 0.03f);
}

// Static colliders are kept in a list of their own and skip the work when nothing changed:
// every real change after the world has stepped must still reach the queries by the next step.
TEST_F(PhysicsTest, StaticCollidersFollowEveryChangeAfterTheyHaveSettled) {
    // The height a straight-down ray at x meets, or -100 for none.
    auto topAt = [](float x, bool triggers = false) {
        fw::QueryFilter filter;
        filter.hitTriggers = triggers;
        fw::RaycastHit hit;
        return Physics::Raycast(Vec3(x, 10, 0), Vec3(0, -1, 0), 20.0f, hit, filter) ? hit.point.y : -100.0f;
    };
    struct Case {
        const char* name;
        std::function<void(GameObject& block)> change;
        float x;          // where to look after the change
        float top;        // what the ray meets there
        // Makes the checking ray count triggers, so a block turned into a trigger can be shown to
        // be still there, though no longer solid.
        bool triggers = false;
    };
    // Declared ahead of the cases because two of their lambdas capture it by reference. Each pass
    // assigns the ball of its own scene before calling them.
    fw::SphereCollider* ball = nullptr;  // a shape of another kind, beside the block
    const Case cases[] = {
        {"moved", [](GameObject& g) { g.transform().SetPosition(Vec3(5, 0, 0)); }, 5.0f, 0.5f},
        {"moved away", [](GameObject& g) { g.transform().SetPosition(Vec3(5, 0, 0)); }, 0.0f, -100.0f},
        {"parent moved", [](GameObject& g) { g.transform().parent()->SetPosition(Vec3(0, 2, 0)); }, 0.0f, 2.5f},
        {"resized", [](GameObject& g) { g.GetComponent<fw::BoxCollider>()->size = Vec3(1, 3, 1); }, 0.0f, 1.5f},
        {"centre moved", [](GameObject& g) { g.GetComponent<fw::BoxCollider>()->center = Vec3(0, 1, 0); }, 0.0f, 1.5f},
        {"made a trigger", [](GameObject& g) { g.GetComponent<fw::BoxCollider>()->isTrigger = true; }, 0.0f, -100.0f},
        {"made a trigger, seen as one", [](GameObject& g) { g.GetComponent<fw::BoxCollider>()->isTrigger = true; },
         0.0f, 0.5f, true},
        {"disabled", [](GameObject& g) { g.GetComponent<fw::BoxCollider>()->SetEnabled(false); }, 0.0f, -100.0f},
        {"destroyed", [](GameObject& g) { fw::Destroy(&g); }, 0.0f, -100.0f},
        {"another added", [](GameObject&) { Box(Object("Late", Vec3(-5, 1, 0)), Vec3(1)); }, -5.0f, 1.5f},
        {"a ball grown", [&](GameObject&) { ball->radius = 2.0f; }, 10.0f, 2.0f},
        {"a ball's centre moved", [&](GameObject&) { ball->center = Vec3(0, 1, 0); }, 10.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GameObject* holder = Object("Holder", Vec3(0));
        GameObject* block = Object("Block", Vec3(0));
        block->transform().SetParent(&holder->transform(), false);
        Box(block, Vec3(1));
        Box(Object("Other", Vec3(-10, 0, 0)), Vec3(1));
        ball = Object("Ball", Vec3(10, 0, 0))->AddComponent<fw::SphereCollider>();
        // These steps let the static list settle, so the change made afterwards has to be noticed
        // and is not simply part of the first build.
        Steps(3);
        ASSERT_NEAR(topAt(0.0f), 0.5f, 1e-3f);
        ASSERT_NEAR(topAt(10.0f), 0.5f, 1e-3f);
        c.change(*block);
        // One step is the longest a change may take to reach the queries. With the parent moved up
        // by 2, for example, the block's top must now be found at 2.5.
        Steps(1);
        EXPECT_NEAR(topAt(c.x, c.triggers), c.top, 1e-3f);
        // The block at x = -10 is untouched in each case. Updating one static collider must not
        // drop or shift its neighbours.
        EXPECT_NEAR(topAt(-10.0f), 0.5f, 1e-3f) << "the others stay";
    }
}

TEST_F(PhysicsTest, DisabledTriggerDropsOutWithoutAnExit) {
    GameObject* zone = Object("Zone", Vec3(0, 0, 0), "Zone");
    auto* trigger = Box(zone, Vec3(4, 4, 4));
    trigger->isTrigger = true;
    Rigidbody* rb = BoxBody("Crate", Vec3(0, 0, 0));
    rb->isKinematic = true;  // kinematic bodies count
    auto* rec = rb->gameObject().AddComponent<PhysicsRecorder>();
    Steps(2);
    EXPECT_EQ(rec->enters, Tags{"Zone"});
    trigger->SetEnabled(false);
    Steps(2);
    // Switching the trigger off while the body is inside ends the overlap silently, unlike turning
    // off meetsStaticSolids, which does report an exit.
    EXPECT_TRUE(rec->exits.empty());
    trigger->SetEnabled(true);
    Steps(2);
    // The old overlap was forgotten with the trigger, so enabling it again counts as a fresh entry
    // although the body has not moved.
    EXPECT_EQ(rec->enters, (Tags{"Zone", "Zone"}));
    rb->MovePosition(Vec3(10, 0, 0));
    Steps(2);
    // Moving the body 10 m away is a real departure from a trigger that reaches 2 m from its
    // centre. It gives the one exit of the whole test.
    EXPECT_EQ(rec->exits, Tags{"Zone"});
}

}  // namespace physicstest
