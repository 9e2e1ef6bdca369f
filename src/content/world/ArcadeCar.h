#pragma once
// The arcade car of the free-ride world: a low-poly car built in code, with its body and four
// wheels as objects of their own for CarMovement to yaw and spin, parked where the level file's
// "car" pose puts it, and its CarSeat kept inside the ground's boundary.
#include "ride/Pose.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;

/// The car "ArcadeCar" under `parent`: children "Body" and "Wheel0" … "Wheel3" (front left,
/// front right, rear left, rear right), standing on the ground at `pose`.
fw::GameObject* BuildArcadeCar(fw::GameObject* parent, const Pose& pose, const GroundGrid& ground);

}  // namespace world
