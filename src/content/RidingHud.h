#pragma once
// The riding HUD, laid out for a phone held sideways: pedal and back-pedal on the right, left
// and right steering on the left, hand brake and boost above the pedals, pause, reset and view
// at the top, and the speed, gear, rev counter and boost bar in the top corner; and the pause
// panel that takes its place while the ride is paused.
class BikeCamera;

namespace content {

/// Builds the HUD canvas and wires its widgets and controls to the camera, and the pause panel.
void BuildRidingHud(BikeCamera& camera);

}  // namespace content
