// The celebration bicycle: each value of its animator's "state" plays its own dance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "riders/DancingBicycle.h"

namespace {

using fw::Vec3;

constexpr float kDt = 1.0f / 60;

/// What a dance did over three seconds, seen from the podium.
struct Moves {
    float highest = 0.0f;        // m, the dancer's lowest point above the podium at its highest
    float mostYaw = 0.0f;        // deg, turn about the upright away from the podium's heading
    float mostPitch = 0.0f;      // deg, front up
    float mostRoll = 0.0f;       // deg, lean to either side
    float backTyreLift = 0.0f;   // m, highest the back tyre's contact rose
};

class DancingBike : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::Engine::Get().Reset();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    /// Spawns the bicycle on a podium turned 90 degrees, as the end pose of a level places it,
    /// sets the state the way the mission's end does, and watches the dance.
    Moves Dance(int state) {
        const fw::Template* t = fw::templates::Find("DancingBike0");
        EXPECT_NE(t, nullptr);
        const fw::Quat podiumTurn = fw::Euler(0.0f, 90.0f, 0.0f);
        const Vec3 podium(5.0f, 2.0f, -3.0f);
        fw::GameObject* root = fw::Instantiate(*t, podium, podiumTurn);
        auto* animator = root->GetComponentInChildren<fw::Animator>();
        EXPECT_NE(animator, nullptr);
        EXPECT_TRUE(animator->SetInteger("state", state));
        auto* dancer = root->GetComponentInChildren<DancingBicycle>();
        fw::Transform& body = dancer->transform();
        Moves m;
        for (int i = 0; i < 180; ++i) {
            fw::Engine::Get().Step(kDt);
            const fw::Quat local = fw::Inverse(podiumTurn) * body.rotation();
            const Vec3 forward = fw::Forward(local), right = fw::Right(local);
            m.highest = std::max(m.highest, body.position().y - podium.y);
            m.mostYaw = std::max(m.mostYaw, std::abs(glm::degrees(std::atan2(forward.x, forward.z))));
            m.mostPitch = std::max(m.mostPitch, glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f))));
            m.mostRoll = std::max(m.mostRoll, std::abs(glm::degrees(std::asin(std::clamp(right.y, -1.0f, 1.0f)))));
            m.backTyreLift = std::max(m.backTyreLift, body.TransformPoint(dancer->backWheelContact).y - podium.y);
        }
        EXPECT_LT(fw::vec::Distance(root->transform().position(), podium), 1e-5f) << "the root stays on the podium";
        fw::Destroy(root);
        fw::Engine::Get().Step(kDt);
        return m;
    }
};

TEST_F(DancingBike, EachStateIsItsOwnDance) {
    const Moves hops = Dance(0), spin = Dance(1), wave = Dance(2), still = Dance(7);

    // Bunny hops: up off the podium, facing ahead, both wheels leaving the ground.
    EXPECT_GT(hops.highest, 0.3f);
    EXPECT_GT(hops.backTyreLift, 0.3f);
    EXPECT_LT(hops.mostYaw, 1.0f);

    // The spin: front up on the back tyre, which stays down, turning right round.
    EXPECT_GT(spin.mostPitch, 20.0f);
    EXPECT_LT(spin.backTyreLift, 0.01f);
    EXPECT_GT(spin.mostYaw, 170.0f);

    // The wheelie wave: front up on the back tyre, rocking side to side, facing ahead.
    EXPECT_GT(wave.mostPitch, 15.0f);
    EXPECT_GT(wave.mostRoll, 8.0f);
    EXPECT_LT(wave.backTyreLift, 0.05f);
    EXPECT_LT(wave.mostYaw, 20.0f);
    EXPECT_LT(spin.mostRoll, 1.0f) << "the spin does not rock";

    // A state with no dance stands still.
    EXPECT_LT(still.highest, 1e-4f);
    EXPECT_LT(std::max({still.mostYaw, still.mostPitch, still.mostRoll}), 0.01f);
}

TEST_F(DancingBike, ChangingTheStateStartsTheNewDanceFromItsBeginning) {
    fw::GameObject* root = fw::Instantiate(*fw::templates::Find("DancingBike0"), {0, 0, 0}, fw::kIdentity);
    auto* animator = root->GetComponentInChildren<fw::Animator>();
    auto* dancer = root->GetComponentInChildren<DancingBicycle>();
    for (int i = 0; i < 90; ++i) fw::Engine::Get().Step(kDt);
    EXPECT_NEAR(dancer->danceTime(), 1.5f, 0.02f);
    animator->SetInteger("state", 2);
    fw::Engine::Get().Step(kDt);
    EXPECT_NEAR(dancer->danceTime(), kDt, 1e-4f);
}

}  // namespace
