#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace fw::app {

struct Options {
    bool headless = false;
    std::string script;               ///< a scenario to run
    std::string dataDir;              ///< empty: the default folder (a fresh one for scripts)
    std::optional<uint64_t> seed;
    std::string scene = "menu";       ///< the scene to start in
    std::string screenshot;           ///< write a picture after `frames` frames and exit
    std::optional<int> frames;        ///< stop after this many frames
    int windowWidth = 1280;           ///< the window's width at start, pixels
    int windowHeight = 720;           ///< the window's height at start, pixels
};

/// Reads "WxH" (e.g. "720x1280") into a window size; false for anything else or a size out of range.
bool ParseWindowSize(const std::string& text, int& width, int& height);

/// Parses argv; on --help or a bad option prints the message and returns the exit code to
/// use in `exitCode`.
std::optional<Options> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace fw::app
