// The bicycle screen of the menu.
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/GameObject.h"

namespace content::menu {

using fw::ui::RectLayout;

void BuildVehiclePanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* vehicles = Page(canvas, "VehicleSelectionPanel", "CHOOSE YOUR BICYCLE",
                                    "The bicycle shop opens soon. Your first bicycle is ready to ride.");
    auto* selection = vehicles->AddComponent<VehicleSelection>();
    selection->modeSelectionPanel = menu.modeSelectionPanel;
    fw::Transform* t = &vehicles->transform();
    Button(t, "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), selection, "Back", {}, "BACK", kButtonQuiet);
    Button(t, "DriveButton", RectLayout::At({1, 0}, {-40, 40}, {260, 110}), selection, "Continue", {}, "DRIVE");
    menu.vehicleSelectionPanel = vehicles;
}

}  // namespace content::menu
