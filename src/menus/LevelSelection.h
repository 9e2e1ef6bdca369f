#pragma once
// The level screen of the menu: how many of the 20 levels are open, the locks of the others,
// the buttons' pop-in, the two level-progress achievements, and the start of the chosen level.
// Levels the game does not have yet stay locked whatever the progress says.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelSelection : public fw::Behaviour {
    FW_COMPONENT(LevelSelection, fw::Behaviour)

    fw::Ref<fw::GameObject> vehicleSelectionPanel;  ///< shown again by Back
    fw::Ref<fw::GameObject> loadingPanel;           ///< shown while the ride loads
    std::vector<fw::Ref<fw::Button>> levelButtons;  ///< level j at j; each one's first child is its lock icon
    fw::Ref<fw::Text> levelsText;                   ///< "Levels N / 20"
    fw::Ref<fw::Transform> playButton;              ///< lifted above the walkthrough's dimming
    fw::Ref<fw::GameObject> tutorialScreen;         ///< the walkthrough's dimming
    fw::Seconds wait{0.01f};                        ///< s of game time between two pop-in steps
    int existingLevels = 0;                         ///< levels 0 to this − 1 exist; later ones stay locked

    void Awake() override;
    void OnEnable() override;

    void CheckUnlockLevels();
    fw::Routine ButtonsAnim();
    /// A new run of ButtonsAnim in place of the one still running; scripts reach it as "ButtonsAnim".
    void StartButtonsAnim();
    void SelectLevel(int i);
    void Back();

private:
    void ApplyScale(float s);

    fw::RoutineHandle buttonsAnimRun;  ///< the pop-in now running, if any
};
