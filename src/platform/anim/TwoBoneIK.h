#pragma once
// Two-bone inverse kinematics: an upper and a lower limb (thigh and shin, upper arm and forearm)
// turned so the end joint reaches a goal, bending toward a hint. Pure maths on world positions,
// so a rig, a test or a tool can use it alike.
#include "platform/math/Types.h"

namespace fw::anim {

/// World-space turns that take a chain onto its goal: apply `upper` to the upper bone's world
/// rotation, then (with the upper bone turned) `lower` to the lower bone's.
struct TwoBoneTurns {
    Quat upper = kIdentity;
    Quat lower = kIdentity;
    Vec3 mid{0.0f};  ///< m, where the middle joint (knee, elbow) ends up
    Vec3 end{0.0f};  ///< m, where the end joint (ankle, wrist) ends up
};

/// Turns the chain root → mid → end so the end reaches `target`, the middle joint bending to the
/// side of `hint`. Out of reach, the limb points straight at the target; closer than the two bones
/// can fold, it stops fully folded. `weight` (0..1) blends from the chain as it is to the solution.
/// A bone of no length, or a target on the root, leaves the chain as it is rather than guess.
TwoBoneTurns SolveTwoBone(Vec3 root, Vec3 mid, Vec3 end, Vec3 target, Vec3 hint, float weight = 1.0f);

}  // namespace fw::anim
