#pragma once
// CarPos: one racer's entry in the standings, with the counts copied from its VehicleInfo and the
// score the standings sort by.
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

class VehicleInfo;

struct CarPos {
    FW_RECORD(CarPos)
    fw::Ref<VehicleInfo> vehicleInfo;    ///< object link: the racer's progress
    int32_t lapNo = 0;                   ///< laps completed, as last copied
    int32_t triggerCount = 0;            ///< triggers passed in the current lap, as last copied
    float distanceToNextTrigger = 0.0f;  ///< m, straight line to the trigger expected next, as last copied
    float progress = 0.0f;               ///< ranking score: 100000 a lap, 2500 a trigger, less the metres left
};
