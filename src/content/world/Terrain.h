#pragma once
// The ground of a world: the height field's collider and its faceted, coloured mesh; the land
// beyond the fence that runs out to distant hills in the fog; and the fence that bounds it all.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;
class MeshBatch;

/// The collider "Ground" (tagged "Ground") under `parent`, and the ground's look in `batch`.
void BuildTerrain(fw::GameObject* parent, const GroundGrid& ground, const Look& look, MeshBatch& batch);
/// Land from the ground's edge out past the fog, rising to hills, with a belt of pines.
void BuildHorizon(const GroundGrid& ground, const Look& look, MeshBatch& batch);
/// A post-and-rail fence just inside the ground's edge following its heights, behind walls
/// reaching far above any jump.
void BuildBoundary(fw::GameObject* parent, const GroundGrid& ground, const Look& look, MeshBatch& batch);

}  // namespace world
