/*
 * Joins a pause component to a chase camera and HUD: the component is made first because the
 * camera's builder takes it by reference, and it is handed its panel, HUD canvas and camera last.
 */
#include "content/PauseMenuRig.h"

#include "content/PanelKit.h"
#include "platform/core/GameObject.h"
#include "riders/BikeCamera.h"
#include "riders/PauseMenu.h"

namespace content {

ChaseCameraRig BuildChaseCameraWithPauseMenu(fw::GameObject* bike) {
    auto* pause = fw::GameObject::Create("PauseMenu")->AddComponent<PauseMenu>();
    ChaseCameraRig rig = BuildChaseCamera(bike, *pause);
    // RESUME and MENU over the HUD's place.
    fw::GameObject* canvas = panels::ExpandedCanvas("PauseCanvas", 20, &pause->transform());
    fw::Transform* box = nullptr;
    fw::GameObject* dim = panels::DimmedBox(&canvas->transform(), "PausePanel", {560, 390}, "PAUSED", box);
    // Offsets of -140 and -260 put the buttons 120 apart; at 96 high, that leaves a gap of 24.
    panels::LabelButton(box, "ResumeButton", fw::ui::RectLayout::At({0.5f, 1}, {0, -140}, {360, 96}), pause, "Resume",
                        {}, "RESUME");
    panels::LabelButton(box, "HomeButton", fw::ui::RectLayout::At({0.5f, 1}, {0, -260}, {360, 96}), pause, "Home", {},
                        "MENU");
    // Hiding the dimmed layer hides the box and both buttons with it.
    dim->SetActive(false);
    pause->pausePanel = dim;
    pause->gameplayPanel = rig.hud.canvas;
    pause->chaseCamera = rig.chase;
    return rig;
}

}  // namespace content
