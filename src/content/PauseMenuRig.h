#pragma once
// The chase camera and HUD of a ride without the ride's rules (the test course, a world's
// preview), paused by the PauseMenu component with its own RESUME and MENU panel.
#include "content/ChaseCamera.h"

namespace content {

/// The chase camera on `bike`, its HUD, and the PauseMenu that pauses them.
ChaseCameraRig BuildChaseCameraWithPauseMenu(fw::GameObject* bike);

}  // namespace content
