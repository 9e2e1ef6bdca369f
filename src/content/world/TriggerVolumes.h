#pragma once
// The tagged trigger volumes of a world: one object each, with its tag, a trigger collider of
// the file's shape, what its tag needs (a checkpoint's respawn target, a position trigger's link
// to the next) and the look a rider goes for or through: spinning coins, wrapped gifts, gates
// with flags, the finish arch, moving water, and the markings of the rivals' zones (ZoneMarkings).
#include <vector>

#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;

/// Where the volumes go: checkpoints in file order, position triggers in lap order, the rest.
struct TriggerParents {
    fw::GameObject* checkPoints = nullptr;
    fw::GameObject* positions = nullptr;
    fw::GameObject* others = nullptr;
};

/// Digs a pond under every "Water" volume, so its surface shows (before the ground is built).
void DigWater(const std::vector<TriggerVolume>& triggers, GroundGrid& ground);
/// The volumes, indexed as the file's triggers.
std::vector<fw::GameObject*> BuildTriggerVolumes(const LevelData& level, const GroundGrid& ground,
                                                 const TriggerParents& parents);

}  // namespace world
