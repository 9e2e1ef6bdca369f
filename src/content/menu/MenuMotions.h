#pragma once
// The menu scene's small pieces of stagecraft: the showcase bicycle's hop when it is shown, the
// shine that sweeps over DRIVE, the shown bicycle's name, the cut between the backdrop camera and
// the shop's camera, both cameras' framing for the window's shape, and the not-enough-coins prompt
// of the Buy button.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Types.h"
#include "platform/ui/Text.h"

class VehicleSelection;

/// Hops and turns its object once each time its animator's trigger "trig" is set.
class ShowcaseHop : public fw::Behaviour {
    FW_COMPONENT(ShowcaseHop, fw::Behaviour)

    float height = 0.35f;    ///< m, top of the hop
    float duration = 0.6f;   ///< s, the whole hop
    float turn = 360.0f;     ///< degrees turned about the vertical during it

    void Start() override;
    void Update() override;

private:
    fw::Vec3 rest_{0.0f};   // m, local position between hops
    float age_ = -1.0f;     // s into the hop; below 0: resting
};

/// Sweeps its first "Shine" child across its button while the button's Animator is enabled.
class ButtonShine : public fw::Behaviour {
    FW_COMPONENT(ButtonShine, fw::Behaviour)

    float period = 2.2f;  ///< s between two sweeps

    void Update() override;
};

/// Writes the shown bicycle's name (the browsing index into `names`) into `label`.
class ShowcaseNameLabel : public fw::Behaviour {
    FW_COMPONENT(ShowcaseNameLabel, fw::Behaviour)

    fw::Ref<fw::Text> label;         ///< the bicycle's name
    fw::Ref<fw::Text> counter;       ///< "2 / 8"
    std::vector<std::string> names;  ///< index = bicycle index

    void Update() override;
};

/// Shows the shop's camera while the shop is on screen and the backdrop camera otherwise.
class MenuCameraCut : public fw::Behaviour {
    FW_COMPONENT(MenuCameraCut, fw::Behaviour)

    fw::Ref<fw::GameObject> shopPanel;       ///< the bicycle screen
    fw::Ref<fw::GameObject> showcaseCamera;  ///< on while the shop shows
    fw::Ref<fw::GameObject> backdropCamera;  ///< on otherwise

    void LateUpdate() override;
};

/// Keeps the backdrop's turntable clear of the main panel's buttons: off to the right in a wide
/// window, low and centred in a tall one.
class BackdropFraming : public fw::Behaviour {
    FW_COMPONENT(BackdropFraming, fw::Behaviour)

    fw::Ref<fw::Transform> subject;  ///< the turntable
    float distance = 4.8f;           ///< m from the subject in a wide window (more in a tall one)
    float height = 1.7f;             ///< m above it

    void LateUpdate() override;
};

/// Keeps the orbiting showcase camera at its distance and aimed at the bicycle, further back in a
/// tall window so the bicycle still fits across it; the orbit itself turns the camera about the
/// pivot, and this only sets how far along that bearing it stands. Coming from the backdrop, the
/// camera moves in from further back, so the cut into the shop reads as arriving at the bicycle.
class ShowcaseFraming : public fw::Behaviour {
    FW_COMPONENT(ShowcaseFraming, fw::Behaviour)

    fw::Ref<fw::Transform> pivot;  ///< the orbit's centre
    float distance = 3.8f;         ///< m from the pivot's vertical, in a wide window
    float height = 1.45f;          ///< m, the camera above the ground
    float aimHeight = 0.95f;       ///< m, the point looked at above the pivot's foot
    float dollyIn = 0.5f;          ///< s, the move in from further back each time the shop opens

    void OnEnable() override;
    void LateUpdate() override;

private:
    float sinceEnabled_ = 0.0f;  // s
};

/// Bound on the Buy button ahead of BuyVehicle: opens the not-enough-coins panel when the balance is
/// short of the shown bicycle's price (BuyVehicle itself then changes nothing).
class NotEnoughCoinsPrompt : public fw::Behaviour {
    FW_COMPONENT(NotEnoughCoinsPrompt, fw::Behaviour)

    fw::Ref<VehicleSelection> selection;  ///< the shop whose price counts
    fw::Ref<fw::GameObject> panel;        ///< the not-enough-coins panel

    void OpenIfShort();
};
