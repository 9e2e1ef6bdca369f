/*
 * Lists the members of two descriptor records for the reflection system, pairing each member
 * pointer with a name spelled as in the struct.
 */
#include "content/LevelData.h"

#include "platform/core/Reflect.h"

// Each data member of the struct has its line here; a new one needs a line too before it is
// reflected.
FW_REFLECT_RECORD(LevelDescriptor) {
    d.Field("vehiclePos", &LevelDescriptor::vehiclePos);
    d.Field("fireWorks", &LevelDescriptor::fireWorks);
    d.Field("levelReward", &LevelDescriptor::levelReward);
    d.Field("checkPoints", &LevelDescriptor::checkPoints);
    d.Field("objective", &LevelDescriptor::objective);
    d.Field("cameraEndPos", &LevelDescriptor::cameraEndPos);
    d.Field("vehicleEndPos", &LevelDescriptor::vehicleEndPos);
    d.Field("checkPointsForPosition", &LevelDescriptor::checkPointsForPosition);
    d.Field("aiPlayersPrefabs", &LevelDescriptor::aiPlayersPrefabs);
    d.Field("aiPlayerPositions", &LevelDescriptor::aiPlayerPositions);
    d.Field("aiPaths", &LevelDescriptor::aiPaths);
    d.Field("aiSpeeds", &LevelDescriptor::aiSpeeds);
}

FW_REFLECT_RECORD(CheckpointGroup) { d.Field("checkPoints", &CheckpointGroup::checkPoints); }
