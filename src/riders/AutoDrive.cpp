/*
 * Registers the point list with reflection and adds no behaviour.
 */
#include "riders/AutoDrive.h"

#include "platform/core/Reflect.h"

FW_REFLECT(AutoDrive) { d.Field("Points", &AutoDrive::Points); }
