/*
 * Publishes the level kinds to reflection as named int32 constants taken from the enum.
 */
#include "riders/LevelType.h"

#include "platform/core/Reflect.h"

FW_REFLECT_RECORD(LevelType) {
    d.Constant("Stunt", static_cast<int32_t>(LevelType::Stunt));
    d.Constant("Soccer", static_cast<int32_t>(LevelType::Soccer));
    d.Constant("Bowling", static_cast<int32_t>(LevelType::Bowling));
}
