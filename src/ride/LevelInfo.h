#pragma once
// The level descriptor every level carries, and the free-ride world's checkpoint group. The
// scene objects a level template would hold are data here: poses, and indices into the world's
// trigger volumes for the checkpoints and the position triggers the builder makes objects of.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Types.h"
#include "platform/paths/PathFollower.h"
#include "ride/Pose.h"

struct LevelInfo {
    FW_RECORD(LevelInfo)
    Pose vehiclePos;                       ///< start pose of the player's bicycle, and the first respawn pose
    Pose fireWorks;                        ///< where the celebration effect of a completed level stands
    int levelReward = 0;                   ///< coins granted for completing the level
    std::vector<int> checkPoints;          ///< indices in the world's triggers of the "CheckPoint" volumes, in order (child k)
    std::string objective;                 ///< text of the mission panel
    Pose cameraEndPos;                     ///< camera pose of the completion scene
    Pose vehicleEndPos;                    ///< where the celebration bicycle is spawned
    std::vector<int> checkPointsForPosition;  ///< indices in the world's triggers of the "CPPosition" volumes, in lap order
    std::vector<fw::Ref<fw::PathFollower>> aiPlayers;  ///< filled at ride start: each rival's path follower, in spawn order
    std::vector<std::string> aiPlayersPrefabs;      ///< template name of each rival; the count of rivals
    std::vector<Pose> aiPlayerPositions;            ///< spawn pose of each rival (same index)
    std::vector<std::vector<fw::Vec3>> aiPaths;     ///< m, world: control points of each rival's path (same index)
    std::vector<float> aiSpeeds;                    ///< m/s along the path, of each rival (same index)
};

struct TrackInfo {
    FW_RECORD(TrackInfo)
    std::vector<int> checkPoints;  ///< indices in the world's triggers of a group of "CheckPoint" volumes
};
