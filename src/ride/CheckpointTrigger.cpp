/*
 * Reflects the checkpoint's respawn link under the field name "targetPos".
 */
#include "ride/CheckpointTrigger.h"

#include "platform/core/Reflect.h"

FW_REFLECT(CheckpointTrigger) { d.Field("targetPos", &CheckpointTrigger::targetPos); }
