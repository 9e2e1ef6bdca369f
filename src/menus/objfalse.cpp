/*
 * Start schedules the hiding through the operation "Time", a different name from the field "time"
 * that holds the delay.
 */
#include "menus/objfalse.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

FW_REFLECT(objfalse) {
    d.Field("time", &objfalse::time);
    d.Op("Time", &objfalse::Time);
}

void objfalse::Start() { Invoke("Time", static_cast<float>(time)); }

void objfalse::Time() { gameObject().SetActive(false); }
