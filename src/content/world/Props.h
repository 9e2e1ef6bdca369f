#pragma once
// Scenery: the props a level file places, and the trees, bushes, rocks and grass the builder
// scatters over open ground away from the track. Static props are merged into the batch; only
// flags that sway are objects of their own. Trunks, rocks, fences and arches get colliders.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;
class MeshBatch;

void BuildProps(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch);
/// Trees, bushes, rocks and tufts over the open ground, the same each time for a level; the
/// trunks and rocks are boxes on one object "Scenery" under `parent`.
void ScatterScenery(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch);

}  // namespace world
