#include "content/RideOptions.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string>

#include "content/DataFolder.h"
#include "content/LevelCatalog.h"
#include "progress/DatabaseManager.h"
#include "ride/Autopilot.h"

namespace content {
namespace {

/// The whole text as a number: no sign but a minus, no fraction, no overflow.
std::optional<int> Whole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::string CheckMode(const std::string& text) {
    const std::optional<int> mode = Whole(text);
    if (!mode || (*mode != 0 && *mode != 1)) return "\"" + text + "\" is not a mode: 0 is free ride, 1 the levels";
    return {};
}

// Only the levels the data folder lists can be ridden; the index is read here, not the levels.
std::string CheckLevel(const std::string& text) {
    int listed = 0;
    try {
        listed = static_cast<int>(LoadLevelCatalog(DataFolder()).levelsPrefabs.size());
    } catch (const std::exception& e) {  // a fault of the catalog, or a folder that cannot be read
        return std::string("no level can be chosen: ") + e.what();
    }
    if (listed == 0) return "no level can be chosen: the data folder lists none";
    const std::optional<int> level = Whole(text);
    if (!level || *level < 0 || *level >= listed)
        return "\"" + text + "\" is not a level: " +
               (listed == 1 ? std::string("there is only level 0") : "the levels are 0 to " + std::to_string(listed - 1));
    return {};
}

/// Through the progress store, as the menus store a choice; the app has made it by now.
void StoreChoice(void (DatabaseManager::*set)(int), const std::string& text) {
    if (DatabaseManager* store = DatabaseManager::instance.Get()) (store->*set)(*Whole(text));
}

}  // namespace

std::vector<fw::app::GameOption> RideOptions() {
    return {
        {.name = "--mode",
         .valueName = "N",
         .help = "Ride this mode, as the menu would choose it: 0 free ride, 1 the levels",
         .check = CheckMode,
         .apply = [](const std::string& text) { StoreChoice(&DatabaseManager::SetCurrentMode, text); }},
        {.name = "--level",
         .valueName = "N",
         .help = "Ride this level, counting from 0, as the level screen would choose it",
         .check = CheckLevel,
         .apply = [](const std::string& text) { StoreChoice(&DatabaseManager::SetCurrentLevel, text); }},
        {.name = "--autopilot",
         .valueName = "",
         .help = "The ridden bicycle rides itself and starts the ride: an attract mode",
         .check = {},
         .apply = [](const std::string&) { Autopilot::attractMode = true; }},
    };
}

}  // namespace content
