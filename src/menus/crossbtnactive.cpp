/*
 * Shows the linked cross after a delay: Start passes Invoke the name "ShowCross", which is also
 * registered as an operation.
 */
#include "menus/crossbtnactive.h"

#include "platform/core/Reflect.h"

FW_REFLECT(crossbtnactive) {
    d.Field("cross", &crossbtnactive::cross);
    d.Field("time", &crossbtnactive::time);
    d.Op("ShowCross", &crossbtnactive::ShowCross);
}

void crossbtnactive::Start() { Invoke("ShowCross", static_cast<float>(time)); }

void crossbtnactive::ShowCross() {
    if (cross) cross->SetActive(true);
}
