#pragma once
// The track: roads, berms, ramps, kickers, walls, half-pipes and pump tracks, each one object
// tagged "Ground" with a mesh collider of exactly the solid that is drawn. Every piece is solid
// down into the ground, so nothing can be ridden under or fallen through.
#include <vector>

#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;
class MeshBatch;

/// Pulls the ground under every piece to the piece's foot (before the ground is built).
void PullGroundUnderTrack(const std::vector<TrackPiece>& track, GroundGrid& ground);
/// One child of `parent` per piece, named by its id (or type and index); looks go to `batch`.
void BuildTrackPieces(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch);

}  // namespace world
