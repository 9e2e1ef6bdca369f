#pragma once
// The level screen of the menu, so far only its way back to the bicycle screen; the list of
// levels comes with the levels.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LevelSelection : public fw::Behaviour {
    FW_COMPONENT(LevelSelection, fw::Behaviour)

    fw::Ref<fw::GameObject> vehicleSelectionPanel;  ///< shown again by Back
    fw::Ref<fw::GameObject> loadingPanel;           ///< shown while the ride loads

    void Back();
};
