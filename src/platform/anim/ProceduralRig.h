#pragma once
// ProceduralRig: a jointed figure built in code from limb lengths, and the motions that pose it
// each frame from its animator's parameters (pedalling, coasting, leaning, the air pose, riding
// backwards), blended with eased weights so no change of state pops. After the animator's IK
// handlers have set their goals, the rig pulls hands and feet onto them as two-bone chains.
//
// Parameters read (missing ones read as 0 / false): float "speed" (signed; the cadence follows
// it, below 0 the legs turn backwards and the head looks back), float "right" (-1..1, the lean
// into a turn), bool "grounded" (false: stood up on the pedals, elbows bent).
#include <array>

#include "platform/anim/Animator.h"
#include "platform/anim/RigBones.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace fw {

namespace anim {

/// The figure's sizes; each joint is a bone's origin.
struct RigProportions {
    float hipHeight = 0.08f;          ///< m, the hip joints above the root
    float hipHalfWidth = 0.1f;        ///< m, each hip joint from the middle
    float spineBase = 0.06f;          ///< m, the spine's joint above the hips' line
    float spine = 0.46f;              ///< m, spine joint to the shoulders' line
    float neck = 0.12f;               ///< m, shoulders' line to the head's joint
    float shoulderHalfWidth = 0.18f;  ///< m, each shoulder joint from the middle
    float upperArm = 0.29f;           ///< m, shoulder to elbow
    float forearm = 0.27f;            ///< m, elbow to wrist
    float thigh = 0.43f;              ///< m, hip to knee
    float shin = 0.43f;               ///< m, knee to ankle
};

/// How fast each motion's weight follows its parameter: the time constant of its easing.
struct RigEasing {
    float pedal = 0.25f;     ///< s, pedalling in and out (coasting is its complement)
    float lean = 0.15f;      ///< s, the lean following "right"
    float air = 0.12f;       ///< s, standing up for a jump and sitting back down
    float backward = 0.3f;   ///< s, turning to look back when riding backwards
};

}  // namespace anim

class ProceduralRig : public Component {
    FW_COMPONENT(ProceduralRig, Component)

    /// Builds the fifteen bones under `root` standing straight (legs and arms hanging, facing +z)
    /// and gives `root` the rig. Pose the bones, then CaptureBindPose, before the first frame.
    static ProceduralRig* Build(GameObject& root, const anim::RigProportions& sizes);

    Transform* bone(anim::Bone b) const { return bones_[static_cast<size_t>(b)].Get(); }
    const anim::RigProportions& proportions() const { return sizes_; }

    /// Turns one limb fully onto a world position (and rotation for the hand or foot), bending
    /// its knee forward or its elbow out and back: for setting up a pose in code.
    void Reach(AvatarIKGoal limb, Vec3 position, const Quat* rotation = nullptr, float weight = 1.0f,
               float rotationWeight = 1.0f);
    /// The bones' present local poses become the pose the motions add to.
    void CaptureBindPose();

    /// One frame of motion: eases the blend weights `dt` seconds on and poses the bones.
    void Animate(Animator& animator, float dt);
    /// Solves the animator's four goals onto the limbs, each by its own weights.
    void ApplyIK(const Animator& animator);

    anim::RigEasing easing;  ///< the blend's time constants

    // The blend as it stands, for the developer overlay and tests (each 0..1, lean -1..1).
    float pedalWeight() const { return pedal_; }
    float airWeight() const { return air_; }
    float backwardWeight() const { return backward_; }
    float lean() const { return lean_; }
    float crankPhase() const { return phase_; }  ///< turns, 0..1

private:
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation = kIdentity;
    };
    Vec3 BendHint(AvatarIKGoal limb) const;

    std::array<Ref<Transform>, anim::kBoneCount> bones_{};
    std::array<Pose, anim::kBoneCount> bind_{};
    anim::RigProportions sizes_;
    AnimatorParameterId speedId_, rightId_, groundedId_;
    const Animator* idsFrom_ = nullptr;
    float pedal_ = 0.0f, air_ = 0.0f, backward_ = 0.0f, lean_ = 0.0f, phase_ = 0.0f;
    bool started_ = false;  // the first frame takes the weights' targets as they are
};

}  // namespace fw
