// A one-off keyframed move started by an animator's trigger: it passes through its keys, rests
// on the last, waits out a trigger that comes mid-move, and replays from the start.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fw {
namespace {

constexpr float kStep = 1.0f / 50;

class KeyframeMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        GameObject* root = GameObject::Create("jumper");
        animator = root->AddComponent<Animator>();
        animator->AddParameter("jump", AnimatorParameterType::Trigger);
        arm = GameObject::Create("arm", &root->transform());
        motion = root->AddComponent<KeyframeMotion>();
        motion->trigger = "jump";
        // The root hops 2 m up and 4 m on and turns right round; the arm swings up and back.
        motion->tracks.push_back({{}, {{0, {0, 0, 0}, {0, 0, 0}}, {1, {0, 2, 2}, {0, 180, 0}}, {2, {0, 0, 4}, {0, 360, 0}}}});
        MotionTrack swing;
        swing.target = &arm->transform();
        swing.keys = {{0, {0, 1, 0}, {0, 0, 0}}, {0.5f, {0, 1, 0}, {-90, 0, 0}}, {1.5f, {0, 1, 0}, {0, 0, 0}}};
        motion->tracks.push_back(swing);
    }
    void TearDown() override { Engine::Get().Reset(); }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5f); i < n; ++i) Engine::Get().Step(kStep);
    }
    Vec3 Position() const { return animator->transform().localPosition(); }

    Animator* animator = nullptr;
    GameObject* arm = nullptr;
    KeyframeMotion* motion = nullptr;
};

TEST_F(KeyframeMotionTest, PlaysOnTheTriggerThroughItsKeysAndRestsOnTheLast) {
    Seconds(0.5f);
    EXPECT_FALSE(motion->playing) << "no trigger, no move";
    EXPECT_EQ(Position(), Vec3(0.0f));

    animator->SetTrigger("jump");
    Seconds(1.0f);
    EXPECT_TRUE(motion->playing);
    EXPECT_FALSE(animator->GetParameter("jump").AsBool()) << "the trigger is taken";
    EXPECT_NEAR(Position().y, 2.0f, 0.1f) << "at the middle key";
    EXPECT_NEAR(Position().z, 2.0f, 0.1f);
    EXPECT_NEAR(motion->time, 1.0f, 0.03f);
    // Between keys the curve is smooth and passes on: half-way to the top it is on its way up.
    Vec3 p, e;
    KeyframeMotion::Sample(motion->tracks[0].keys, 0.5f, p, e);
    EXPECT_GT(p.y, 0.8f);
    EXPECT_LT(p.y, 2.0f);
    EXPECT_NEAR(e.y, 90.0f, 20.0f) << "angles go round as numbers";

    Seconds(1.5f);
    EXPECT_FALSE(motion->playing) << "done after its last key";
    EXPECT_NEAR(Position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.0f, 1e-5f) << "each track moves its own object";
}

TEST_F(KeyframeMotionTest, ATriggerMidMoveWaitsForItsEndAndReplaysFromTheStart) {
    animator->SetTrigger("jump");
    Seconds(0.6f);
    animator->SetTrigger("jump");
    Seconds(0.6f);
    EXPECT_NEAR(motion->time, 1.2f, 0.03f) << "the first move carries on";
    EXPECT_TRUE(animator->GetParameter("jump").AsBool()) << "the second trigger waits";
    Seconds(1.0f);  // the first move ends at 2 s and the second starts on the next frame
    EXPECT_TRUE(motion->playing);
    EXPECT_LT(motion->time, 0.3f);
    EXPECT_LT(Position().z, 1.5f) << "back at the start";
}

TEST_F(KeyframeMotionTest, ASwitchedOffAnimatorStartsNothing) {
    animator->SetEnabled(false);
    animator->SetTrigger("jump");
    Seconds(0.5f);
    EXPECT_FALSE(motion->playing);
    animator->SetEnabled(true);
    Seconds(0.2f);
    EXPECT_TRUE(motion->playing) << "the kept trigger plays once the animator is back";
}

}  // namespace
}  // namespace fw
