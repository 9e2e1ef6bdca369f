#pragma once
// The game's own command-line options: --mode N and --level N choose the ride as the menus
// would (stored as "Mode" and "CurrentLevel"), so a player or a test can start one directly
// with --scene GamePlay; --autopilot lets the ridden bicycle ride itself (an attract mode).
#include <vector>

#include "platform/app/AppInfo.h"

namespace content {

std::vector<fw::app::GameOption> RideOptions();

}  // namespace content
