/*
 * Registers the fields of a standings entry under their own names, so reflection can reach them by
 * name.
 */
#include "ride/CarPos.h"

#include "platform/core/Reflect.h"
#include "ride/VehicleInfo.h"

FW_REFLECT_RECORD(CarPos) {
    d.Field("vehicleInfo", &CarPos::vehicleInfo);
    d.Field("lapNo", &CarPos::lapNo);
    d.Field("triggerCount", &CarPos::triggerCount);
    d.Field("distanceToNextTrigger", &CarPos::distanceToNextTrigger);
    d.Field("progress", &CarPos::progress);
}
