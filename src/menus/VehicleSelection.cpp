#include "menus/VehicleSelection.h"

#include "audio/ButtonClick.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "progress/DatabaseManager.h"

FW_REFLECT(VehicleSelection) {
    d.Field("levelSelectionPanel", &VehicleSelection::levelSelectionPanel);
    d.Field("modeSelectionPanel", &VehicleSelection::modeSelectionPanel);
    d.Field("loadingPanel", &VehicleSelection::loadingPanel);
    d.Field("rideScene", &VehicleSelection::rideScene);
    d.Op("Back", &VehicleSelection::Back);
    d.Op("Continue", &VehicleSelection::Continue);
    d.Op("LoadScene", &VehicleSelection::LoadScene);
}

namespace {
void Show(const fw::Ref<fw::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
}  // namespace

void VehicleSelection::Back() {
    gameObject().SetActive(false);
    Show(modeSelectionPanel, true);
    PlayButtonClick();
}

void VehicleSelection::Continue() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (store) store->SetCurrentVehicle(store->currentVehicle);
    if (store && store->GetCurrentMode() != 0) {
        gameObject().SetActive(false);
        Show(levelSelectionPanel, true);
        PlayButtonClick();
        return;
    }
    Show(loadingPanel, true);
    gameObject().SetActive(false);
    Invoke("LoadScene", 2.0f);
}

void VehicleSelection::LoadScene() {
    if (!fw::scenes::Exists(rideScene)) {
        fw::log::Error("VehicleSelection: there is no scene called \"{}\" to ride in", rideScene);
        return;
    }
    fw::scenes::LoadAsync(rideScene);
}
