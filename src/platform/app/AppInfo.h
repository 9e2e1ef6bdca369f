#pragma once
// Who the application is: the game fills this in its main() and the engine's app takes it, so
// the engine itself names no game, scene or folder.
#include <functional>
#include <string>
#include <vector>

namespace fw::app {

/// What a check of the game's data files found: the first fault, or a one-line summary.
struct DataCheckResult {
    bool ok = false;
    std::string message;
};

/// A command-line option of the game's own. Its value is checked while the command line is read,
/// so a bad one is refused before anything opens, and applied once the save folder is open and
/// the long-lived controllers are made, before the first scene.
struct GameOption {
    std::string name;       ///< with its dashes, e.g. "--mode"
    std::string valueName;  ///< what --help calls the value, e.g. "N"; empty: a switch without a value (applied with "")
    std::string help;       ///< one line for --help
    std::function<std::string(const std::string& value)> check;  ///< what is wrong with the value; empty: nothing
    std::function<void(const std::string& value)> apply;         ///< stores a value that passed the check
};

struct AppInfo {
    std::string name;        ///< the program's name, as --version prints it ("name version")
    std::string version;     ///< the release, dotted numbers
    std::string title;       ///< the window's title bar text
    std::string summary;     ///< the line --help shows above the options
    std::string firstScene;  ///< the scene a plain start opens; --scene may pick another
    std::string dataFolder;  ///< the save folder's name under $XDG_DATA_HOME (or ~/.local/share)
    std::function<DataCheckResult()> checkData;  ///< checks the game's data files (--check-data); empty: no such option
    std::vector<GameOption> options;             ///< the game's own options, in the order they are applied
    /// Applies the graphics quality the player saved, once the store is open and before the
    /// window opens (the first frame is drawn at it); false when none is saved. Empty: none kept.
    std::function<bool()> applySavedQuality;
};

}  // namespace fw::app
