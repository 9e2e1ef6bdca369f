#pragma once
// The four-limb pinning shared by the rivals' riders and the scripted characters: in an IK pass,
// both hands and both feet are pulled fully onto their targets' world poses.
namespace fw {
class Animator;
class GameObject;
}  // namespace fw

struct LimbTargets {
    fw::GameObject* leftHand = nullptr;   ///< object: left hand target, or none
    fw::GameObject* rightHand = nullptr;  ///< object: right hand target, or none
    fw::GameObject* leftFoot = nullptr;   ///< object: left foot target, or none
    fw::GameObject* rightFoot = nullptr;  ///< object: right foot target, or none
};

/// Weights first (positions, then rotations, left hand, right hand, left foot, right foot), then
/// the goal positions and rotations. A missing target leaves that goal where it was.
void PinLimbs(fw::Animator& animator, const LimbTargets& targets);
