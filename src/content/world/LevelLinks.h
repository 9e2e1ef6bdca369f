#pragma once
// The level's descriptor made into objects: the poses as marker objects, the rivals' paths as
// PathData objects, the racing line, and the LevelInfo and TrackInfo components that link them.
#include <vector>

#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

struct TriggerParents;

/// `volumes` are the trigger objects, indexed as the file's triggers.
void LinkLevel(fw::GameObject* root, const LevelData& level, const TriggerParents& parents,
               const std::vector<fw::GameObject*>& volumes);

}  // namespace world
