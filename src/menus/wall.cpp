/*
 * Holds data only: registers the list and runs no logic.
 */
#include "menus/wall.h"

#include "platform/core/Reflect.h"

FW_REFLECT(wall) { d.Field("walls", &wall::walls); }
