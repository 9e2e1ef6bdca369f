/*
 * Registers the level data by field name: poses, trigger volumes, the level descriptor and the
 * checkpoint group. There is no behaviour here; GameManager::SetUpLevel reads the descriptor once
 * the world has been spawned.
 */
#include "ride/LevelInfo.h"

#include "platform/core/Reflect.h"
#include "ride/TriggerVolume.h"

FW_REFLECT_RECORD(Pose) {
    d.Field("position", &Pose::position);
    d.Field("rotation", &Pose::rotation);
}

FW_REFLECT_RECORD(TriggerVolume) {
    d.Field("id", &TriggerVolume::id);
    d.Field("tag", &TriggerVolume::tag);
    d.Field("shape", &TriggerVolume::shape);
    d.Field("center", &TriggerVolume::center);
    d.Field("size", &TriggerVolume::size);
    d.Field("rotation", &TriggerVolume::rotation);
    d.Field("radius", &TriggerVolume::radius);
    d.Field("targetPos", &TriggerVolume::targetPos);
    d.Field("chainIndex", &TriggerVolume::chainIndex);
    d.Field("nextTrigger", &TriggerVolume::nextTrigger);
    d.Field("surfaceBelowTop", &TriggerVolume::surfaceBelowTop);
}

FW_REFLECT(LevelInfo) {
    d.Field("vehiclePos", &LevelInfo::vehiclePos);
    d.Field("fireWorks", &LevelInfo::fireWorks);
    d.Field("levelReward", &LevelInfo::levelReward);
    d.Field("checkPoints", &LevelInfo::checkPoints);
    d.Field("objective", &LevelInfo::objective);
    d.Field("cameraEndPos", &LevelInfo::cameraEndPos);
    d.Field("vehicleEndPos", &LevelInfo::vehicleEndPos);
    d.Field("checkPointsForPosition", &LevelInfo::checkPointsForPosition);
    // Whatever is loaded here is replaced at ride start, when SetUpLevel resizes the list and
    // fills it with the spawned rivals' followers.
    d.Field("aiPlayers", &LevelInfo::aiPlayers);
    // The length of this list sets the number of rivals. The three lists after it are matched by
    // index and may be shorter: a missing entry leaves that rival its template's pose, path or
    // speed.
    d.Field("aiPlayersPrefabs", &LevelInfo::aiPlayersPrefabs);
    d.Field("aiPlayerPositions", &LevelInfo::aiPlayerPositions);
    d.Field("aiPaths", &LevelInfo::aiPaths);
    d.Field("aiSpeeds", &LevelInfo::aiSpeeds);
}

FW_REFLECT(TrackInfo) { d.Field("checkPoints", &TrackInfo::checkPoints); }
