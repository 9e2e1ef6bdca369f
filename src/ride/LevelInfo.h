#pragma once
// The level descriptor on the root of every level world, and the checkpoint group of a world.
// Only data: the world builder fills them from the level file, the ride set-up reads them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/paths/PathData.h"
#include "platform/paths/PathFollower.h"

namespace fw {
class GameObject;
}

class LevelInfo : public fw::Behaviour {
    FW_COMPONENT(LevelInfo, fw::Behaviour)

    fw::Ref<fw::Transform> vehiclePos;         ///< object link: start pose of the player's bicycle, and the first respawn pose
    fw::Ref<fw::GameObject> fireWorks;         ///< object link: celebration effect of a completed level, hidden until then
    int levelReward = 0;                       ///< coins granted for completing the level
    fw::Ref<fw::Transform> checkPoints;        ///< object link: parent of the checkpoints; child k's first child is checkpoint k's respawn target
    std::string objective;                     ///< text of the mission panel
    fw::Ref<fw::Transform> cameraEndPos;       ///< object link: camera pose of the completion scene
    fw::Ref<fw::Transform> vehicleEndPos;      ///< object link: where the celebration bicycle is spawned
    fw::Ref<fw::Transform> checkPointsForPosition;  ///< object link: parent of the position triggers, in lap order
    std::vector<fw::Ref<fw::PathFollower>> aiPlayers;   ///< object links: filled at ride start, each rival's path follower in spawn order
    std::vector<fw::Template*> aiPlayersPrefabs;        ///< rival templates; the count of rivals
    std::vector<fw::Ref<fw::Transform>> aiPlayerPositions;  ///< object links: spawn pose of each rival (same index)
    std::vector<fw::Ref<fw::PathData>> aiPaths;         ///< object links: the path each rival follows (same index)
    std::vector<float> aiSpeeds;                        ///< m/s along the path, of each rival (same index)
};

class TrackInfo : public fw::Behaviour {
    FW_COMPONENT(TrackInfo, fw::Behaviour)

    fw::Ref<fw::Transform> checkPoints;  ///< object link: parent of a group of checkpoint markers
};
