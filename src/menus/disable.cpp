/*
 * Decides once, at Awake, whether its object stays; an unset key reads as 0, which keeps it.
 */
#include "menus/disable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"

FW_REFLECT(disable) {}

void disable::Awake() {
    using fw::PlayerPrefs;
    if (PlayerPrefs::GetInt("CoinsMode", 0) == 1 && PlayerPrefs::GetInt("Mode", 0) == 2) gameObject().SetActive(false);
}
