/*
 * Start schedules wait under its operation name, with the whole-second delay converted to float;
 * wait then deactivates the object.
 */
#include "menus/panelfalse.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

FW_REFLECT(panelfalse) {
    d.Field("time", &panelfalse::time);
    d.Op("wait", &panelfalse::wait);
}

void panelfalse::Start() { Invoke("wait", static_cast<float>(time)); }

void panelfalse::wait() { gameObject().SetActive(false); }
