/*
 * Handles a press on the rating pop-up: opens the store page, saves the two records and hides the
 * object.
 */
#include "menus/IncentiveRate.h"

#include "menus/OutsideLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"

FW_REFLECT(IncentiveRate) { d.Op("Clicked", &IncentiveRate::Clicked); }

void IncentiveRate::Clicked() {
    using fw::PlayerPrefs;
    links::Open(links::StoreUrl(), "store");
    PlayerPrefs::SetInt("AlreadyRated", 1);
    PlayerPrefs::Save();
    // With nothing saved yet, this stores 0 + 1000 = 1000.
    PlayerPrefs::SetInt("coincollected", PlayerPrefs::GetInt("coincollected", 0) + kRatingCoins);
    PlayerPrefs::Save();
    gameObject().SetActive(false);
}
