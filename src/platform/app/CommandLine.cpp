#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace fw::app {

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (*seedOpt) o.seed = seed;
    if (*framesOpt) o.frames = frames;
    return o;
}

}  // namespace fw::app
