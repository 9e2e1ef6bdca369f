#pragma once
// The command line of the application.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/AppInfo.h"

namespace fw::app {

struct Options {
    bool headless = false;
    std::string script;               ///< a scenario to run
    std::string dataDir;              ///< empty: the default folder (a fresh one for scripts)
    std::optional<uint64_t> seed;     ///< of every random draw; none: a fresh one each run
    std::string scene;                ///< the scene to start in; the app's first scene by default
    std::string screenshot;           ///< write a picture after `frames` frames and exit
    std::optional<int> frames;        ///< stop after this many frames
    int windowWidth = 1280;           ///< the window's width at start, pixels
    int windowHeight = 720;           ///< the window's height at start, pixels
    bool checkData = false;           ///< check the game's data files, say what was found and exit
    /// The game's own options given, each as its index in AppInfo::options and its checked value,
    /// in AppInfo's order.
    std::vector<std::pair<size_t, std::string>> gameOptions;
};

/// Reads "WxH" (e.g. "720x1280") into a window size; false for anything else or a size out of range.
bool ParseWindowSize(const std::string& text, int& width, int& height);

/// Exit code of a command line that cannot be run (a bad value, an unknown option or scene).
constexpr int kUsageError = 2;

/// Parses argv. On --help or --version prints it and returns nothing with `exitCode` 0; on a bad
/// command line logs one line saying what is wrong and returns nothing with kUsageError.
std::optional<Options> ParseCommandLine(const AppInfo& info, int argc, const char* const* argv, int& exitCode);

}  // namespace fw::app
