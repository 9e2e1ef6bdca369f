#pragma once
// The pause of a ride on the test course: the HUD's pause control freezes time and swaps the
// HUD for a panel that resumes or goes home to the menu. The full ride controller takes this
// over when the ride lands.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PauseMenu : public fw::Behaviour {
    FW_COMPONENT(PauseMenu, fw::Behaviour)

    fw::Ref<fw::GameObject> pausePanel;     ///< shown while paused
    fw::Ref<fw::GameObject> gameplayPanel;  ///< the riding HUD, hidden while paused
    fw::Ref<fw::Behaviour> chaseCamera;     ///< rests while paused, so its keys do nothing
    bool isPaused = false;                  ///< true between Pause and Resume

    /// A ride opens running, whatever the scene it came from left the time scale at.
    void Awake() override;

    void Pause();
    void Resume();
    void Home();

private:
    void ShowPaused(bool paused);
};
