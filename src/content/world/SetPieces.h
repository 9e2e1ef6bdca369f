#pragma once
// The moving set pieces of a level: bunches of balloons flying between their waypoints, groups
// of spinning coins, and turning scenery (a sign, a carousel, a maypole). Each is an object of
// its own carrying the behaviour that moves it.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;

/// One child of `parent` per set piece (balloons also get a sibling holding their waypoints).
void BuildSetPieces(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground);

}  // namespace world
