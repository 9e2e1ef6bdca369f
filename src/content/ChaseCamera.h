#pragma once
// The riding scene's main camera: a Camera with the chase-camera component following the
// bicycle, and the riding HUD it drives.
#include "content/RidingHud.h"

namespace fw {
class Behaviour;
class GameObject;
}  // namespace fw

namespace content {

struct ChaseCameraRig {
    fw::GameObject* camera = nullptr;  ///< the main camera's object
    BikeCamera* chase = nullptr;       ///< its chase component
    RidingHud hud;                     ///< the HUD it drives
};

/// The camera chasing `bike` (none: whoever spawns the bicycle sets the target), with the riding
/// HUD whose pause control and Escape call `pauser`'s Pause and Resume.
ChaseCameraRig BuildChaseCamera(fw::GameObject* bike, fw::Behaviour& pauser);

}  // namespace content
