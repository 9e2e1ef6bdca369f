/*
 * Switches a ride between running and paused, with Pause and Resume both going through ShowPaused
 * so that the flag, time scale, panels and camera change together.
 */
#include "riders/PauseMenu.h"

#include "audio/ButtonClick.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

FW_REFLECT(PauseMenu) {
    d.Field("pausePanel", &PauseMenu::pausePanel);
    d.Field("gameplayPanel", &PauseMenu::gameplayPanel);
    d.Field("chaseCamera", &PauseMenu::chaseCamera);
    d.Field("isPaused", &PauseMenu::isPaused);
    d.Op("Pause", &PauseMenu::Pause);
    d.Op("Resume", &PauseMenu::Resume);
    d.Op("Home", &PauseMenu::Home);
}

// The time scale is global, and Home leaves it at 0 when used from a pause, so a ride must set it
// back itself.
void PauseMenu::Awake() { fw::Time::SetTimeScale(1.0f); }

void PauseMenu::ShowPaused(bool paused) {
    isPaused = paused;
    fw::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    if (pausePanel) pausePanel->SetActive(paused);
    if (gameplayPanel) gameplayPanel->SetActive(!paused);
    if (chaseCamera) chaseCamera->SetEnabled(!paused);
}

void PauseMenu::Pause() {
    ShowPaused(true);
    PlayButtonClick();
}

void PauseMenu::Resume() {
    ShowPaused(false);
    PlayButtonClick();
}

void PauseMenu::Home() {
    fw::scenes::Load("menu");
    PlayButtonClick();
}
