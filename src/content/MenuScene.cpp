// The "menu" scene: the long-lived controllers, the main menu with its mode panel, the bicycle
// and level screens, the daily-reward calendar, the privacy prompt and the settings panel, laid
// out for a phone held sideways (1280 x 720). Each screen is built in its own file under menu/.
#include "content/AdPlacements.h"
#include "content/Controllers.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuild.h"

namespace content {
namespace {

// Escape (a phone's back key) and the pad's back buttons do what the shown screen's BACK does.
void BindMenuKeys() {
    using fw::ControlBindings;
    ControlBindings::Clear();
    ControlBindings::Install();
    const std::vector<std::string> back = {"Escape", "PadBack", "PadB"};
    ControlBindings::Bind(back, "MainMenu", "BackFromModes");
    ControlBindings::Bind(back, "VehicleSelection", "Back");
    ControlBindings::Bind(back, "VehicleSelection", "CloseNotEnoughCashPanel");
    ControlBindings::Bind(back, "LevelSelection", "Back");
    ControlBindings::Bind(back, "Settings", "Back");
    ControlBindings::Bind(back, "MainMenu", "CloseDailyReward");
    ControlBindings::Bind(back, "AchievementsManager", "ClosePanel");
    ControlBindings::Bind(back, "CoinOffersPanel", "Close");
    ControlBindings::Bind(back, "coldisable", "Set1");  // the rating pop-up's cross, once it shows
}

// The main panel's placement fires with every menu load (the first of a run shows nothing); the
// selection screens' fire as the player goes through them.
void PlaceMenuAds(MainMenu& menu) {
    using Location = Adscaller_Vexa::AdLocation;
    if (menu.mainPanel) AddAdPlacement(&menu.mainPanel->transform(), Location::MainMenu);
    if (menu.modeSelectionPanel) AddAdPlacement(&menu.modeSelectionPanel->transform(), Location::Selection);
    if (menu.vehicleSelectionPanel) {
        AddAdPlacement(&menu.vehicleSelectionPanel->transform(), Location::Selection);
        if (auto* vehicles = menu.vehicleSelectionPanel->GetComponent<VehicleSelection>(); vehicles && vehicles->levelSelectionPanel)
            AddAdPlacement(&vehicles->levelSelectionPanel->transform(), Location::Selection);
    }
}

void BuildMenu() {
    BuildLongLivedControllers();
    auto* menu = fw::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    fw::GameObject* canvas = fw::ui::MakeCanvas("MenuCanvas");
    // Expanded, so every panel made at 1280 x 720 stays whole at 4:3 and held upright too.
    canvas->GetComponent<fw::Canvas>()->scaleMode = fw::CanvasScaleMode::Expand;
    fw::Transform* c = &canvas->transform();
    menu::BuildMainPanel(c, *menu);
    menu::BuildModePanel(c, *menu);
    menu::BuildVehiclePanel(c, *menu);
    menu::BuildLevelPanel(c, *menu);
    menu::BuildLoadingPanel(c, *menu);
    menu::BuildMenuWorld(*menu);
    menu::BuildSettingsPanel(c, *menu);
    menu::BuildDailyRewardPanel(c, *menu);
    menu::BuildAchievementsPanel(c, *menu);
    menu::BuildStorePanel(c, *menu);
    menu::BuildRatingPopup(c, *menu);
    menu::BuildPrivacyPrompt(c, *menu);  // last: drawn over everything until accepted
    PlaceMenuAds(*menu);
    BindMenuKeys();
}

}  // namespace

FW_SCENE("menu", BuildMenu);

}  // namespace content
