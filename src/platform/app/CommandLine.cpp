/*
 * Turns argv into an Options value in two stages. The CLI11 parser fills the plain fields and
 * leaves seed, frame count, window size and the game's own option values as raw text; Check and
 * the game's check callbacks then judge that text. A fault from either stage ends as one logged
 * line, kUsageError and an empty result. The scene names come from the scene registry, both for
 * the help text and for the test of --scene, so scenes must be registered before ParseCommandLine
 * is called.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace fw::app {

// Each number must run right up to what follows it: "1280x720" reads 1280, stops at the x, then
// reads 720 to the end, while "1280x720p" is refused for the leftover p.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    auto [afterW, errW] = std::from_chars(text.data(), text.data() + text.size(), w);
    // The test for the end of the text comes before the read of *afterW, so "1280" alone is
    // refused without reading past it.
    if (errW != std::errc() || afterW == text.data() + text.size() || (*afterW != 'x' && *afterW != 'X')) return false;
    auto [afterH, errH] = std::from_chars(afterW + 1, text.data() + text.size(), h);
    if (errH != std::errc() || afterH != text.data() + text.size()) return false;
    // Below this nothing reads; above it no display exists.
    if (w < 160 || h < 160 || w > 16384 || h > 16384) return false;
    // Written only once both numbers have passed, so a refused text leaves the caller's size as it
    // was.
    width = w;
    height = h;
    return true;
}

namespace {

// The whole text must be the number: no sign for an unsigned type, no fraction, no overflow
// (a stream read would turn "-1" into the largest value without a word).
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    // The number must also reach the end: "12.5" reads as 12 with `at` on the dot, and is refused.
    // Empty text fails through ec.
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::string SceneList() {
    std::string out;
    for (const std::string& name : scenes::Names()) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "(none)" : out;
}

// Everything the parser itself cannot check, before anything is opened or written.
void Check(Options& o, const std::string& seedText, const std::string& framesText, const std::string& windowText,
           bool seedGiven, bool framesGiven, bool windowGiven) {
    // The given flags decide, not the text: an absent option has empty text, which would be
    // refused here instead of keeping the default.
    if (windowGiven && !ParseWindowSize(windowText, o.windowWidth, o.windowHeight))
        throw std::invalid_argument("--window: \"" + windowText + "\" is not a size like 1280x720 (160 to 16384 each way)");
    if (seedGiven) {
        o.seed = ParseWhole<uint64_t>(seedText);
        if (!o.seed)
            throw std::invalid_argument("--seed: \"" + seedText + "\" is not a whole number from 0 to " +
                                        std::to_string(UINT64_MAX));
    }
    if (framesGiven) {
        o.frames = ParseWhole<int>(framesText);
        // 0 and negative numbers are valid ints to ParseWhole, so they need this second test.
        if (!o.frames || *o.frames < 1)
            throw std::invalid_argument("--frames: \"" + framesText + "\" is not a whole number from 1 to " +
                                        std::to_string(INT_MAX));
    }
    // With a script the scene name is not looked at. Without one the default is tested too, so a
    // misspelled AppInfo::firstScene is also refused here.
    if (o.script.empty() && !scenes::Exists(o.scene))
        throw std::invalid_argument("--scene: there is no scene called \"" + o.scene + "\"; the scenes are " +
                                    SceneList());
    if (!o.screenshot.empty()) {
        if (o.headless)
            throw std::invalid_argument("--screenshot needs the game window; it cannot be taken in a headless run");
        // A bare "shot.png" has an empty parent path, which is no directory; "." makes it mean the
        // current folder.
        std::filesystem::path folder = std::filesystem::path(o.screenshot).parent_path();
        if (folder.empty()) folder = ".";
        std::error_code ec;
        // The error_code form returns false on failure; the throwing form would raise a
        // filesystem_error, which neither catch in ParseCommandLine takes.
        if (!std::filesystem::is_directory(folder, ec))
            throw std::invalid_argument("--screenshot: there is no folder \"" + folder.string() + "\" to write " +
                                        o.screenshot + " into");
    }
}

}  // namespace

std::optional<Options> ParseCommandLine(const AppInfo& info, int argc, const char* const* argv, int& exitCode) {
    Options o;
    // Set before parsing, which overwrites it only when --scene is given.
    o.scene = info.firstScene;
    CLI::App cli{info.summary, info.name};
    cli.set_version_flag("--version", info.name + " " + info.version, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window or sound device");
    cli.add_option("--script", o.script, "Run a scenario script (Lua)")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.dataDir, "Keep saved progress and other files in DIR")->type_name("DIR");
    std::string seedText, framesText;
    auto* seedOpt = cli.add_option("--seed", seedText, "Seed every random draw, so a run repeats (0 to 2^64 - 1)")
                        ->type_name("N");
    cli.add_option("--scene", o.scene, "Start in this scene (default \"" + info.firstScene + "\"; the scenes are " +
                                           SceneList() + ")")
        ->type_name("NAME");
    cli.add_option("--screenshot", o.screenshot, "Write the frame as PNG after --frames frames and exit")
        ->type_name("FILE");
    auto* framesOpt = cli.add_option("--frames", framesText, "Stop after N frames (N from 1)")->type_name("N");
    std::string windowText;
    auto* windowOpt = cli.add_option("--window", windowText, "Open the window at this size, WxH pixels (1280x720)")
                          ->type_name("WxH");
    if (info.checkData)
        cli.add_flag("--check-data", o.checkData, "Check every data file, print the first fault or a summary, and exit");
    // Sized in full before the loop because the parser keeps a reference to each element, and
    // growing the vector would move them. A switch never writes to its element, so its value stays
    // "".
    std::vector<std::string> gameTexts(info.options.size());
    std::vector<CLI::Option*> gameOpts;
    for (size_t i = 0; i < info.options.size(); ++i)
        gameOpts.push_back(info.options[i].valueName.empty()
                               ? cli.add_flag(info.options[i].name, info.options[i].help)
                               : cli.add_option(info.options[i].name, gameTexts[i], info.options[i].help)
                                     ->type_name(info.options[i].valueName));
    try {
        cli.parse(argc, argv);
        // Reached only when parsing did not throw, so --help wins over a bad --frames value.
        Check(o, seedText, framesText, windowText, bool(*seedOpt), bool(*framesOpt), bool(*windowOpt));
        // Walks info.options rather than the command line, so the order the player typed the
        // options in does not matter.
        for (size_t i = 0; i < info.options.size(); ++i) {
            if (!*gameOpts[i]) continue;
            const GameOption& option = info.options[i];
            if (std::string fault = option.check ? option.check(gameTexts[i]) : std::string(); !fault.empty())
                throw std::invalid_argument(option.name + ": " + fault);
            o.gameOptions.emplace_back(i, gameTexts[i]);
        }
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version by throwing as well; exit code 0 tells them from real
        // faults, and cli.exit prints their text.
        if (e.get_exit_code() == 0) {  // --help or --version: printed, nothing wrong
            exitCode = cli.exit(e);
            return std::nullopt;
        }
        log::Error("{}", e.what());
        exitCode = kUsageError;
        return std::nullopt;
    } catch (const std::invalid_argument& e) {
        log::Error("{}", e.what());
        exitCode = kUsageError;
        return std::nullopt;
    }
    exitCode = 0;
    return o;
}

}  // namespace fw::app
