#pragma once
// Who the application is: the game fills this in its main() and the engine's app takes it, so
// the engine itself names no game, scene or folder.
#include <functional>
#include <string>
#include <vector>

namespace fw::app {

/// A switch of the game's own on the command line ("--NAME"): `apply` runs once the save folder
/// is open, before the first scene or scenario.
struct GameFlag {
    std::string name;            ///< without the leading "--"
    std::string help;            ///< the line --help shows
    std::function<void()> apply; ///< what the switch does
};

/// What a check of the game's data files found: the first fault, or a one-line summary.
struct DataCheckResult {
    bool ok = false;
    std::string message;
};

struct AppInfo {
    std::string name;        ///< the program's name, as --version prints it ("name version")
    std::string version;     ///< the release, dotted numbers
    std::string title;       ///< the window's title bar text
    std::string summary;     ///< the line --help shows above the options
    std::string firstScene;  ///< the scene a plain start opens; --scene may pick another
    std::string dataFolder;  ///< the save folder's name under $XDG_DATA_HOME (or ~/.local/share)
    std::function<DataCheckResult()> checkData;  ///< checks the game's data files (--check-data); empty: no such option
    std::vector<GameFlag> gameFlags;             ///< the game's own switches
};

}  // namespace fw::app
