/*
 * Registers the link that joins one position trigger to the next.
 */
#include "ride/LapTriggerScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

FW_REFLECT(LapTriggerScript) {
    d.Field("nextTrigger", &LapTriggerScript::nextTrigger);
}
