#include "menus/LevelSelection.h"

#include "audio/ButtonClick.h"
#include "platform/core/Reflect.h"

FW_REFLECT(LevelSelection) {
    d.Field("vehicleSelectionPanel", &LevelSelection::vehicleSelectionPanel);
    d.Field("loadingPanel", &LevelSelection::loadingPanel);
    d.Op("Back", &LevelSelection::Back);
}

void LevelSelection::Back() {
    if (vehicleSelectionPanel) vehicleSelectionPanel->SetActive(true);
    gameObject().SetActive(false);
    PlayButtonClick();
}
