/*
 * Registers the marker's single flag with reflection; it adds no behaviour.
 */
#include "riders/PlayerCar.h"

#include "platform/core/Reflect.h"

FW_REFLECT(PlayerCar) { d.Field("isplayercar", &PlayerCar::isplayercar); }
