/*
 * Both operations end by deactivating the component's own object; Set shows the linked one first,
 * if any is linked.
 */
#include "menus/coldisable.h"

#include "platform/core/Reflect.h"

FW_REFLECT(coldisable) {
    d.Field("Player", &coldisable::Player);
    d.Op("Set", &coldisable::Set);
    d.Op("Set1", &coldisable::Set1);
}

void coldisable::Set() {
    if (Player) Player->SetActive(true);
    gameObject().SetActive(false);
}

void coldisable::Set1() { gameObject().SetActive(false); }
