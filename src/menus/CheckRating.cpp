#include "menus/CheckRating.h"

#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"

FW_REFLECT(CheckRating) { d.Field("incentiveRating", &CheckRating::incentiveRating); }

// Exactly "YES": the setting is written by a routine that copies it from a downloaded document,
// and anything else (a missing value, "yes", "NO") leaves the pop-up as the scene has it.
void CheckRating::Start() {
    if (fw::PlayerPrefs::GetString("CanshowCustomPopup", "") == "YES" && incentiveRating) incentiveRating->SetActive(true);
}
