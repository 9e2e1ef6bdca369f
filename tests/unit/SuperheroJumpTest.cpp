// The scripted leap: switching SuperheroScript on lets go of the pinning and plays "jump" on the
// character and the pad; 5 s on the pinning is back and the script is off, ready to replay. The
// zone on the track starts it once per pass of the player's bicycle, and never for a rival.
#include <gtest/gtest.h>

#include <string>

#include "content/world/GroundGrid.h"
#include "content/world/SuperheroSetPiece.h"
#include "platform/anim/Animator.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/RigBones.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "ride/CarController.h"
#include "riders/AnimatorIK.h"
#include "setpieces/SetPieceZone.h"
#include "setpieces/SuperheroScript.h"

namespace {

using fw::GameObject;
using fw::Vec3;

constexpr float kDt = 1.0f / 50;

// Depth-first search below `t`, which is not itself compared; the first match wins, and null means
// no descendant has the name.
const fw::Transform* FindDeep(const fw::Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        const fw::Transform* c = t.GetChild(i);
        if (c->gameObject().name() == name) return c;
        if (const fw::Transform* d = FindDeep(*c, name)) return d;
    }
    return nullptr;
}

// Builds one set piece on flat ground and takes the animators and the pinning from the script's
// own references, so the tests also exercise the links the builder made. The pad stands at x = 10,
// while riders pass along x = 0.
class SuperheroJump : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::Engine::Get().Reset();
        fw::Physics::Install();
        HeightField flat;
        flat.size = {100, 100};
        const world::GroundGrid ground(flat);
        ::SuperheroJump jump;
        jump.pose.position = {10, 0, 0};
        jump.pose.rotation = {0, 270, 0};  // leaping along -x, over the course along z at x = 0
        // With a depth of 1 m the zone runs from z = -10.5 to -9.5, between the riders' start at
        // -20 and the end of a full ride near 0.
        jump.zone.center = {0, 1, -10};
        jump.zone.size = {6, 2, 1};
        root = world::BuildSuperheroJump(GameObject::Create("SetPieces"), jump, 0, ground);
        script = root->GetComponent<SuperheroScript>();
        ik = script->animatorIK.Get();
        hero = script->superHeroAnimator.Get();
        cube = script->cubeAnimator.Get();
        zone = root->transform().Find("Zone")->gameObject().GetComponent<SetPieceZone>();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }
    void Seconds(float s) {
        // Adding a half before the cast rounds to the nearest step, so a quotient just under a
        // whole number loses none: 1.4 s gives 70 steps, and Seconds(kDt) exactly one.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) fw::Engine::Get().Step(kDt);
    }
    float HeroHeight() const { return hero->transform().position().y; }
    /// A body with a box that the physics sees crossing the zone, carried along z.
    GameObject* Rider(bool players) {
        GameObject* g = GameObject::Create(players ? "Bike" : "Rival");
        g->transform().SetPosition({0, 1, -20});
        auto* body = g->AddComponent<fw::Rigidbody>();
        // Kinematic, so gravity and contacts leave it alone and only RideTo moves it.
        body->isKinematic = true;
        g->AddComponent<fw::BoxCollider>()->size = {0.6f, 1.0f, 1.8f};
        GameObject* wheel = GameObject::Create("Wheel", &g->transform());
        wheel->AddComponent<fw::BoxCollider>()->size = {0.2f, 0.6f, 0.6f};  // a second collider in the same pass
        // The one component that sets the player's bicycle apart from a rival here; bodies and
        // colliders are the same.
        if (players) g->AddComponent<CarController>();
        return g;
    }
    // Carries the rider forward from where it is, one physics step per 0.3 m, which is well under
    // the zone's 1 m depth, so the crossing cannot be jumped over. It stops at the last position
    // short of `z`: from -20 towards -10 that is about -10.1. A `z` behind the rider moves
    // nothing.
    void RideTo(GameObject* rider, float z) {
        Vec3 p = rider->transform().position();
        for (; p.z < z; p.z += 0.3f) {
            rider->transform().SetPosition(p);
            Seconds(kDt);
        }
    }

    GameObject* root = nullptr;
    SuperheroScript* script = nullptr;
    AnimatorIK* ik = nullptr;
    fw::Animator* hero = nullptr;
    fw::Animator* cube = nullptr;
    SetPieceZone* zone = nullptr;
};

TEST_F(SuperheroJump, BuiltWithTheSkeletonPinnedToThePadAndTheScriptOff) {
    ASSERT_TRUE(script && ik && hero && cube && zone);
    EXPECT_FALSE(script->enabled());
    EXPECT_TRUE(ik->isAnimatorIK);
    EXPECT_EQ(ik->gameObject().GetComponent<fw::Animator>(), hero) << "the pinning drives the character's own animator";
    for (size_t i = 0; i < fw::anim::kBoneCount; ++i) {
        const auto b = static_cast<fw::anim::Bone>(i);
        const fw::Transform* bone = FindDeep(hero->transform(), fw::anim::BoneName(b));
        ASSERT_NE(bone, nullptr) << fw::anim::BoneName(b);
        // The pelvis is the root bone, so it must hang directly from the character; each other
        // bone must hang directly from its parent bone, with no node in between.
        const fw::Transform* parent = b == fw::anim::Bone::Pelvis ? &hero->transform()
                                                                  : FindDeep(hero->transform(), fw::anim::BoneName(fw::anim::BoneParent(b)));
        EXPECT_EQ(bone->parent(), parent) << fw::anim::BoneName(b);
    }
    Seconds(0.5f);
    // The pinning pass puts each goal on its target on the pad.
    EXPECT_NEAR(glm::length(hero->GetIKPosition(fw::AvatarIKGoal::LeftHand) - ik->leftHandPos->transform().position()), 0, 1e-4f);
    EXPECT_EQ(hero->GetIKPositionWeight(fw::AvatarIKGoal::RightFoot), 1.0f);
}

TEST_F(SuperheroJump, EnablingLeapsForFiveSecondsThenPinsAgainAndSwitchesOffAndReplays) {
    // Lets the pinned pose settle before its height is taken as the reference for both runs.
    Seconds(0.2f);
    const float standing = HeroHeight();
    // The second round starts from whatever the first left behind, so it passes only if the script
    // put everything back.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        script->SetEnabled(true);
        // No step has run since SetEnabled, so the release and both "jump" parameters must take
        // effect within the call itself.
        EXPECT_FALSE(ik->isAnimatorIK) << "the limbs follow the leap";
        EXPECT_TRUE(hero->GetParameter("jump").AsBool());
        EXPECT_TRUE(cube->GetParameter("jump").AsBool());
        Seconds(1.4f);
        EXPECT_GT(HeroHeight(), standing + 8.0f) << "high over the course";
        // The expected x is 10 - 11 = -1, so with the tolerance the character is between -3 and 1,
        // around the course at x = 0.
        EXPECT_NEAR(hero->transform().position().x, 10 - 0.55f * 20, 2.0f) << "out over it";
        // Brings the run to 4.8 s, just before its end; the 0.3 s further down takes it to 5.1 s,
        // just after. Together they bracket the 5 s mark.
        Seconds(3.4f);
        EXPECT_TRUE(script->enabled());
        EXPECT_FALSE(ik->isAnimatorIK);
        Seconds(0.3f);
        EXPECT_FALSE(script->enabled()) << "off 5 s on";
        EXPECT_TRUE(ik->isAnimatorIK) << "pinned again";
        EXPECT_NEAR(HeroHeight(), standing, 0.05f) << "back on the pad";
        EXPECT_NEAR(hero->transform().position().x, 10, 0.05f);
    }
}

TEST_F(SuperheroJump, SwitchedOffEarlyAndOnAgainTheNewRunGetsItsFullFiveSeconds) {
    script->SetEnabled(true);
    Seconds(3.0f);
    script->SetEnabled(false);
    script->SetEnabled(true);
    // Now 6 s after the first start but only 3 s into the second run, so a call left over from the
    // first would already have switched the script off.
    Seconds(3.0f);  // the first run's call would have fallen due at 5 s
    EXPECT_TRUE(script->enabled());
    EXPECT_FALSE(ik->isAnimatorIK);
    // 5.2 s into the second run, past its own end.
    Seconds(2.2f);
    EXPECT_FALSE(script->enabled());
    EXPECT_TRUE(ik->isAnimatorIK);
}

TEST_F(SuperheroJump, TheZoneStartsItOncePerPassOfThePlayersBicycleOnly) {
    GameObject* rival = Rider(false);
    // The rival goes first, while the script has not yet run, so a leap started by it would show
    // as an enabled script.
    RideTo(rival, 0);
    EXPECT_EQ(zone->passes, 0) << "a rival rides through unnoticed";
    EXPECT_FALSE(script->enabled());

    GameObject* bike = Rider(true);
    // At about -10.1 the body's 1.8 m box reaches to about -9.2, so its front is already through
    // the zone while the rest is still inside.
    RideTo(bike, -10);
    EXPECT_EQ(zone->passes, 1);
    EXPECT_TRUE(script->enabled()) << "riding in starts the leap";
    RideTo(bike, 0);
    EXPECT_EQ(zone->passes, 1) << "body and wheel crossing are one pass";
    // Back through while the leap still runs: a pass counted, the leap left to finish.
    bike->transform().SetPosition({0, 1, -20});
    // One step back at the start lets the physics see the bicycle outside the zone, so that the
    // next crossing counts as a new entry.
    Seconds(kDt);
    RideTo(bike, 0);
    EXPECT_EQ(zone->passes, 2);
    // Long enough for the leap to end, so the third pass finds the script off and can start it
    // afresh.
    Seconds(5.0f);
    EXPECT_FALSE(script->enabled());
    bike->transform().SetPosition({0, 1, -20});
    Seconds(kDt);
    RideTo(bike, -10);
    EXPECT_EQ(zone->passes, 3);
    EXPECT_TRUE(script->enabled()) << "a later pass replays it";
    Seconds(0.1f);
    EXPECT_TRUE(hero->GetComponent<fw::KeyframeMotion>()->playing) << "and the leap plays";
}

}  // namespace
