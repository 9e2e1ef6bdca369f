#pragma once
// The bicycle screen of the menu, so far its way back to the mode choice and its way on: to
// level selection in level mode, or into the ride after a short loading wait in free ride.
// Browsing and buying bicycles come with the shop.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class VehicleSelection : public fw::Behaviour {
    FW_COMPONENT(VehicleSelection, fw::Behaviour)

    fw::Ref<fw::GameObject> levelSelectionPanel;  ///< shown by Continue in level mode
    fw::Ref<fw::GameObject> modeSelectionPanel;   ///< shown again by Back
    fw::Ref<fw::GameObject> loadingPanel;         ///< shown while a free ride loads
    std::string rideScene = "GamePlay";           ///< the scene a free ride loads

    void Back();
    void Continue();
    void LoadScene();
};
