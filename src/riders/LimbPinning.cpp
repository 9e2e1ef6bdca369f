/*
 * Pins a character's hands and feet to target objects by running one table of goal and target
 * pairs through four passes.
 */
#include "riders/LimbPinning.h"

#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void PinLimbs(fw::Animator& animator, const LimbTargets& targets) {
    using fw::AvatarIKGoal;
    const std::array<std::pair<AvatarIKGoal, fw::GameObject*>, 4> limbs{{
        {AvatarIKGoal::LeftHand, targets.leftHand},
        {AvatarIKGoal::RightHand, targets.rightHand},
        {AvatarIKGoal::LeftFoot, targets.leftFoot},
        {AvatarIKGoal::RightFoot, targets.rightFoot},
    }};
    // Weights go to 1 even for a limb without a target, so that goal pulls fully towards whatever
    // pose it already held.
    for (const auto& [goal, target] : limbs) animator.SetIKPositionWeight(goal, 1.0f);
    for (const auto& [goal, target] : limbs) animator.SetIKRotationWeight(goal, 1.0f);
    for (const auto& [goal, target] : limbs)
        if (target) animator.SetIKPosition(goal, target->transform().position());
    for (const auto& [goal, target] : limbs)
        if (target) animator.SetIKRotation(goal, target->transform().rotation());
}
