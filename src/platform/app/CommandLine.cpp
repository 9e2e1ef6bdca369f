#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstdio>

#include <CLI/CLI.hpp>

namespace fw::app {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    auto [afterW, errW] = std::from_chars(text.data(), text.data() + text.size(), w);
    if (errW != std::errc() || afterW == text.data() + text.size() || (*afterW != 'x' && *afterW != 'X')) return false;
    auto [afterH, errH] = std::from_chars(afterW + 1, text.data() + text.size(), h);
    if (errH != std::errc() || afterH != text.data() + text.size()) return false;
    // Below this nothing reads; above it no display exists.
    if (w < 160 || h < 160 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

std::optional<Options> ParseCommandLine(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Freewheel: BMX riding and racing"};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device");
    cli.add_option("--script", o.script, "Run a scenario script (Lua)")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.dataDir, "Keep saved progress and other files in DIR");
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed every random draw, so a run repeats");
    cli.add_option("--scene", o.scene, "Start in this scene (\"menu\", or the test course \"Sandbox\")");
    cli.add_option("--screenshot", o.screenshot, "Write the frame as PNG after --frames frames and exit");
    int frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    std::string window;
    auto* windowOpt = cli.add_option("--window", window, "Open the window at this size, WxH pixels (1280x720)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (*seedOpt) o.seed = seed;
    if (*framesOpt) o.frames = frames;
    if (*windowOpt && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        std::fprintf(stderr, "--window: \"%s\" is not a size like 1280x720\n", window.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    return o;
}

}  // namespace fw::app
