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
/// The achievements list, and its button with the badge on the main panel.
void BuildAchievementsPanel(fw::Transform* canvas, MainMenu& menu);
/// The coins panel, and its button by the main panel's balance.
void BuildStorePanel(fw::Transform* canvas, MainMenu& menu);
/// The rating pop-up, shown by the downloaded prompt settings.
void BuildRatingPopup(fw::Transform* canvas, MainMenu& menu);
void BuildPrivacyPrompt(fw::Transform* canvas, MainMenu& menu);

}  // namespace content::menu
