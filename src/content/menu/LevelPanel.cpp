// The level screen of the menu, reached from the bicycle screen in level mode.
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/GameObject.h"

namespace content::menu {

using fw::ui::RectLayout;

void BuildLevelPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* levels = Page(canvas, "LevelSelectionPanel", "CHOOSE A LEVEL",
                                  "The level list opens soon. Go back and pick FREE RIDE to ride the park.");
    auto* levelSelection = levels->AddComponent<LevelSelection>();
    levelSelection->vehicleSelectionPanel = menu.vehicleSelectionPanel;
    Button(&levels->transform(), "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), levelSelection, "Back", {},
           "BACK", kButtonQuiet);
    if (auto* selection = menu.vehicleSelectionPanel->GetComponent<VehicleSelection>())
        selection->levelSelectionPanel = levels;
}

}  // namespace content::menu
