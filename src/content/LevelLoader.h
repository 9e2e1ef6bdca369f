#pragma once
// Reads a level file (data/levels/*.json, the format is in data/README.md) into LevelData. A file
// with any fault is refused with one ContentError naming the file, the JSON path and the fault;
// unknown fields are faults too, so a misspelt name never passes unseen.
#include <filesystem>
#include <string>

#include "content/JsonReader.h"
#include "content/LevelData.h"

/// Most rivals a level may have: the player's progress bar is number 2, after rivals 0 and 1.
inline constexpr int kMaxRivals = 2;
/// m: no coordinate of a world lies farther than this from its origin.
inline constexpr double kWorldLimit = 10000.0;

/// Reads and checks `file`; throws ContentError.
LevelData LoadLevelFile(const std::filesystem::path& file);
/// Checks an already parsed document; `file` names it in messages. Throws ContentError.
LevelData ReadLevel(const nlohmann::json& document, const std::string& file);
