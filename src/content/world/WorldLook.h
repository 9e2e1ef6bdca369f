#pragma once
// The light and air of a world from its look block: the sun's place and colour from the time
// of day, the sky's colours, the fog, and clouds drifting high over the field.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;

/// Where the sun stands at `hours` (0 to 24): the unit direction its light travels.
fw::Vec3 SunDirection(float hours);
/// The sun "Sun" under `parent`, the scene's sky and fog, and the drifting "Clouds" under it too.
void BuildWorldLook(fw::GameObject* parent, const Look& look, const GroundGrid& ground);

}  // namespace world
