#pragma once
// The builders of the menu scene's screens, one file each, called in drawing order by the scene.
class MainMenu;

namespace fw {
class Transform;
}

namespace content::menu {

void BuildMainPanel(fw::Transform* canvas, MainMenu& menu);
void BuildModePanel(fw::Transform* canvas, MainMenu& menu);
/// The bicycle screen.
void BuildVehiclePanel(fw::Transform* canvas, MainMenu& menu);
void BuildLevelPanel(fw::Transform* canvas, MainMenu& menu);
/// The loading overlay, over the bicycle and level screens.
void BuildLoadingPanel(fw::Transform* canvas, MainMenu& menu);
/// The 3D world behind the panels: the main menu's turntable and the shop's showcase row.
void BuildMenuWorld(MainMenu& menu);
void BuildSettingsPanel(fw::Transform* canvas, MainMenu& menu);
void BuildDailyRewardPanel(fw::Transform* canvas, MainMenu& menu);
void BuildPrivacyPrompt(fw::Transform* canvas, MainMenu& menu);

}  // namespace content::menu
