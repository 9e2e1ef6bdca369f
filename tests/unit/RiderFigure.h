#pragma once
// A bare jointed figure for the ragdoll's tests: the rig's bones and nothing else, standing with
// knees and elbows a little bent, its pelvis at the root's origin.
#include "platform/core/GameObject.h"

namespace rider_test {

/// Builds the bones under `root`; returns the pelvis.
fw::GameObject* BuildFigure(fw::Transform* root);

}  // namespace rider_test
