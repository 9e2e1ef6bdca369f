#pragma once
// Swinging hammers: a frame of two posts and a beam straddling the track, and under the beam an
// arm on a hinge with a heavy head that swings across the track (SwingingHammer). The posts are
// solid; the head's collider is tagged "Hammer".
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;
class MeshBatch;

/// One child of `parent` per hammer, named by its id (or "Hammer" and its index); the frames'
/// looks go to `batch`, each swinging arm draws itself.
void BuildHammers(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch);

}  // namespace world
