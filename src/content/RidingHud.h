#pragma once
// The riding HUD, laid out for a phone held sideways: pedal and back-pedal on the right, left
// and right steering on the left, hand brake and boost above the pedals, pause, reset and view
// at the top, and the speed, gear, rev counter and boost bar in the top corner. Its pause
// control, and Escape, go to whichever component runs the scene's pause.
namespace fw {
class Behaviour;
class Button;
class GameObject;
}  // namespace fw

class BikeCamera;

namespace content {

/// The HUD's pieces a scene wires further.
struct RidingHud {
    fw::GameObject* canvas = nullptr;   ///< the HUD's own canvas, hidden while paused
    fw::Button* pedal = nullptr;        ///< pedal forward while held
    fw::Button* backPedal = nullptr;    ///< back-pedal (brake) while held
    fw::Button* left = nullptr;         ///< steer left while held
    fw::Button* right = nullptr;        ///< steer right while held
    fw::Button* handBrake = nullptr;    ///< hand brake while held
    fw::Button* boost = nullptr;        ///< boost while held
    fw::GameObject* pause = nullptr;    ///< calls the pauser's Pause
};

/// Builds the HUD canvas, wires its widgets and controls to the camera and its pause control to
/// `pauser`'s "Pause"; binds the keys and pad to the same controls, Escape and the pad's start
/// to `pauser`'s "Pause" and "Resume".
RidingHud BuildRidingHud(BikeCamera& camera, fw::Behaviour& pauser);

}  // namespace content
