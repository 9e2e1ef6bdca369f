/*
 * Drives a procedurally animated rider skeleton frame by frame and checks its bones, blend weights
 * and IK. A fixture builds a fresh rig and an animator for each test. Tests write parameters or IK
 * goals to the animator, then have the rig read them through Animate or ApplyIK, and look at the
 * resulting bone transforms. Time passes only through Animate, in fixed steps of 1/60 s, so the
 * frame counts stand for exact durations.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Rotation.h"

namespace fw {
namespace {

using anim::Bone;

class ProceduralRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        // The engine is one shared instance, so it is reset before the rider is made as well as
        // after the test; objects left by another test can't leak in.
        Engine::Get().Reset();
        GameObject* root = GameObject::Create("Rider");
        rig = ProceduralRig::Build(*root, {});
        animator = root->AddComponent<Animator>();
        animator->AddParameter("speed", AnimatorParameterType::Float);
        animator->AddParameter("right", AnimatorParameterType::Float);
        animator->AddParameter("grounded", AnimatorParameterType::Bool);
        animator->SetBool("grounded", true);
        rig->Animate(*animator, 1.0f / 60);  // standing still on the ground, the first frame
    }
    void TearDown() override { Engine::Get().Reset(); }

    /// Frames at 60 a second; the largest turn (degrees) and shift (m) any bone made in one.
    std::pair<float, float> Run(int frames) {
        // Both maxima cover all bones and frames of this call, so the turn and the shift may come
        // from different bones. Local transforms are compared, so a joint isn't charged for the
        // movement of its parents.
        float turn = 0.0f, shift = 0.0f;
        for (int f = 0; f < frames; ++f) {
            std::array<Quat, anim::kBoneCount> q;
            std::array<Vec3, anim::kBoneCount> p;
            for (size_t i = 0; i < anim::kBoneCount; ++i) {
                q[i] = rig->bone(Bone(i))->localRotation();
                p[i] = rig->bone(Bone(i))->localPosition();
            }
            rig->Animate(*animator, 1.0f / 60);
            for (size_t i = 0; i < anim::kBoneCount; ++i) {
                turn = std::max(turn, Angle(q[i], rig->bone(Bone(i))->localRotation()));
                shift = std::max(shift, glm::distance(p[i], rig->bone(Bone(i))->localPosition()));
            }
        }
        return {turn, shift};
    }

    // Raw pointers set anew by SetUp for each test; the fixture never deletes what they point to.
    ProceduralRig* rig = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ProceduralRigTest, BuildsTheFifteenBonesAsTheirParentsSay) {
    for (size_t i = 0; i < anim::kBoneCount; ++i) {
        const Bone b = Bone(i);
        Transform* t = rig->bone(b);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().name(), anim::BoneName(b));
        // The pelvis is the root bone, so it hangs from the rig's own transform instead of another
        // bone.
        const Transform* want = b == Bone::Pelvis ? &rig->transform() : rig->bone(anim::BoneParent(b));
        EXPECT_EQ(t->parent(), want) << anim::BoneName(b);
    }
    const anim::RigProportions& s = rig->proportions();
    EXPECT_NEAR(glm::distance(rig->bone(Bone::LeftUpperLeg)->position(), rig->bone(Bone::LeftLowerLeg)->position()), s.thigh, 1e-5f);
    EXPECT_NEAR(glm::distance(rig->bone(Bone::RightLowerArm)->position(), rig->bone(Bone::RightHand)->position()), s.forearm, 1e-5f);
}

TEST_F(ProceduralRigTest, EveryChangeOfMotionEasesInWithoutAPop) {
    // Each step flips the parameters at once; the bones must still move only a little a frame.
    // Unblended, these changes move a joint 20 to 50 degrees or the hips 10 cm in one frame.
    struct Step {
        const char* name;
        float speed, right;
        bool grounded;
    } steps[] = {
        {"pedalling off", 40.0f, 0.0f, true},   {"hard into a right turn", 60.0f, 1.0f, true},
        {"into the air", 60.0f, 1.0f, false},   {"landed and turning left", 60.0f, -1.0f, true},
        {"riding backwards", -20.0f, 0.0f, true}, {"stopped", 0.0f, 0.0f, true},
    };
    // The steps are not independent: each starts from the pose the one before left after 90 frames
    // (1.5 s), so reordering them changes which transitions are tested.
    for (const Step& s : steps) {
        animator->SetFloat("speed", s.speed);
        animator->SetFloat("right", s.right);
        animator->SetBool("grounded", s.grounded);
        const auto [turn, shift] = Run(90);
        EXPECT_LT(turn, 8.0f) << s.name << ": degrees in one frame";
        EXPECT_LT(shift, 0.025f) << s.name << ": metres in one frame";
    }
}

TEST_F(ProceduralRigTest, TheMotionsFollowTheirParameters) {
    animator->SetFloat("speed", 30.0f);
    Run(60);
    EXPECT_GT(rig->pedalWeight(), 0.95f);
    const float phase = rig->crankPhase();
    Run(15);
    // 15 frames are a quarter second, hence a quarter turn. Adding 1 before fmod handles a phase
    // that wrapped: 0.90 to 0.15 gives -0.75 + 1 = 0.25, while 0.10 to 0.35 gives 1.25, again
    // 0.25.
    EXPECT_NEAR(std::fmod(rig->crankPhase() - phase + 1.0f, 1.0f), 0.25f, 0.01f) << "a turn a second at speed 30";
    animator->SetFloat("speed", -30.0f);
    Run(60);
    const float back = rig->crankPhase();
    Run(15);
    // The operands are swapped because the phase now falls.
    EXPECT_NEAR(std::fmod(back - rig->crankPhase() + 1.0f, 1.0f), 0.25f, 0.02f) << "backwards, as fast";
    EXPECT_GT(rig->backwardWeight(), 0.9f);
    EXPECT_GT(EulerAngles(rig->bone(Bone::Head)->localRotation()).y, 30.0f) << "looking back";

    animator->SetFloat("speed", 60.0f);
    animator->SetFloat("right", 1.0f);
    Run(60);
    EXPECT_GT(rig->lean(), 0.95f);
    EXPECT_LT(rig->backwardWeight(), 0.05f);
    animator->SetBool("grounded", false);
    // Read before the next Run, so this is still the hip height of the last grounded frame.
    const float seated = rig->bone(Bone::Pelvis)->localPosition().y;
    Run(60);
    EXPECT_GT(rig->airWeight(), 0.95f);
    // Speed is still 60 here, so the loss of pedalling comes from leaving the ground alone.
    EXPECT_LT(rig->pedalWeight(), 0.05f) << "no pedalling in the air";
    EXPECT_GT(rig->bone(Bone::Pelvis)->localPosition().y, seated + 0.05f) << "stood up on the pedals";
}

TEST_F(ProceduralRigTest, IKPullsEachLimbByItsOwnWeights) {
    Run(1);
    const Vec3 foot = rig->bone(Bone::LeftFoot)->position();
    const Vec3 hand = rig->bone(Bone::RightHand)->position();
    // Goals are offsets from the pose just animated, and ApplyIK follows with no Animate between,
    // so any movement measured below comes from IK.
    const Vec3 goal = foot + Vec3(0.0f, 0.3f, 0.25f);
    animator->SetIKPosition(AvatarIKGoal::LeftFoot, goal);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
    const Quat toes = AngleAxis(30.0f, {1, 0, 0});
    animator->SetIKRotation(AvatarIKGoal::LeftFoot, toes);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1.0f);
    animator->SetIKPosition(AvatarIKGoal::RightHand, hand + Vec3(0.0f, 0.0f, 0.3f));  // weight 0: ignored
    rig->ApplyIK(*animator);
    EXPECT_NEAR(glm::distance(rig->bone(Bone::LeftFoot)->position(), goal), 0.0f, 1e-3f);
    EXPECT_LT(Angle(rig->bone(Bone::LeftFoot)->rotation(), toes), 0.1f);
    const Vec3 knee = rig->bone(Bone::LeftLowerLeg)->position() - rig->bone(Bone::LeftUpperLeg)->position();
    EXPECT_GT(knee.z, 0.05f) << "the knee bends forward";
    // Far tighter than the foot's 1e-3: a hand without weight must stay put, though its goal lies
    // 0.3 away.
    EXPECT_NEAR(glm::distance(rig->bone(Bone::RightHand)->position(), hand), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace fw
