#pragma once
// The ride's panels over the HUD: the level's start panel with its objective and the countdown,
// the free ride's start panel, pause, mission complete with its stars and counters, mission
// fail with the skip-level offer, and the tutorial overlay; all wired into the ride controller.
#include <string>

class GameManager;

namespace content {

/// Builds every panel, hidden, on a canvas above the HUD; `title` heads the level's start panel.
void BuildGamePlayPanels(GameManager& game, const std::string& title);

}  // namespace content
