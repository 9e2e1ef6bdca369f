#pragma once
// What the ride adds to the riding HUD: the coin balance, the ride timer, the lives with the
// offer of one more respawn, the checkpoint notice, the race progress bars, and the tutorial
// highlights of the riding controls; all wired into the ride controller.
#include <vector>

#include "platform/core/Color.h"

class GameManager;

namespace content {

struct RidingHud;

/// Adds the ride's widgets to `hud` and wires them and the five riding controls into `game`.
/// `racerColors` colours the progress bars by racer number (rivals 0 and 1, the player 2).
void AddGamePlayHud(const RidingHud& hud, GameManager& game, const std::vector<fw::Color>& racerColors);

}  // namespace content
