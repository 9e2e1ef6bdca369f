#pragma once
// The scripted leap of a level: a launch pad beside the track, a caped character standing on it
// with hands and feet pinned to the pad, and the zone on the track that sets it off.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;

/// One set piece under `parent`: an object named after the jump's id (or "SuperheroJump" and its
/// number) with a switched-off SuperheroScript, a child "Cube" (the pad, its Animator with a "jump"
/// trigger that springs its top), a child "Superhero" (the character: Animator with "jump",
/// AnimatorIK on four targets on the pad, the rider skeleton's bones with its body parts, and
/// the flight played on "jump"), and a child "Zone" (the trigger box with its SetPieceZone).
fw::GameObject* BuildSuperheroJump(fw::GameObject* parent, const SuperheroJump& jump, int number, const GroundGrid& ground);

}  // namespace world
