#pragma once
// The small behaviours of the riding scene's screens: the hand pointing at START until the first
// tap, the free ride's GO! that goes by itself, the HUD's coin count that a coin-less mode
// hides, the layout guide seen only while laying out, and the end camera's orbit.
#include "content/ChaseCamera.h"

class GameManager;

namespace content {

/// Adds them to the built scene: `rig` is the main camera with its HUD, `game` the ride
/// controller with its panels wired, `mode` the stored mode the ride will run.
void AddGamePlayTouches(const ChaseCameraRig& rig, GameManager& game, int mode);

}  // namespace content
