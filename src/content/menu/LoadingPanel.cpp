// The loading overlay the bicycle and level screens show while the ride loads.
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/GameObject.h"

namespace content::menu {

using fw::ui::RectLayout;

// Needs the bicycle screen to exist already, and runs after the level screen, which registers
// itself with VehicleSelection; in the other order that link is still null and the level screen
// gets no overlay. Both screens point at the same hidden object, so there is one overlay to show.
void BuildLoadingPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* loading = fw::ui::MakePanel(canvas, "LoadingPanel", RectLayout::Fill(), kBackdrop);
    fw::ui::MakeText(&loading->transform(), "LoadingText", RectLayout::At({0.5f, 0.5f}, {0, 0}, {600, 100}), "LOADING...",
                     56);
    loading->SetActive(false);
    if (auto* selection = menu.vehicleSelectionPanel->GetComponent<VehicleSelection>()) {
        selection->loadingPanel = loading;
        if (selection->levelSelectionPanel)
            if (auto* levels = selection->levelSelectionPanel->GetComponent<LevelSelection>()) levels->loadingPanel = loading;
    }
}

}  // namespace content::menu
