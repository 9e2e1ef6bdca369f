#pragma once
// The worlds of the data folder as object templates: on first use the catalog and every level
// file are read once; each level that loads becomes the template "Level1", "Level2", … (its
// index + 1) and the free-ride world "FreeRide". A file that does not load is logged with its
// one-line fault and offered to nobody.
#include <memory>
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace fw {
class Template;
}

namespace content {

/// A world of the data folder: its template and what it was built from, or why it is missing.
struct WorldEntry {
    fw::Template* world = nullptr;           ///< null when the file did not load
    std::shared_ptr<const LevelData> data;   ///< what the template builds; null with the template
    std::string fault;                       ///< the one-line reason it did not load; empty when it did
};

struct LevelTemplates {
    std::vector<WorldEntry> levels;  ///< by level index, as the catalog lists them
    WorldEntry freeRide;             ///< the free-ride world
    std::string catalogFault;        ///< why the catalog (levels.json) did not load; empty when it did
};

/// Reads the data folder the first time it is asked; the same answer every later time.
const LevelTemplates& GetLevelTemplates();

/// "Level1" for level index 0, and so on.
std::string LevelTemplateName(int levelIndex);
inline constexpr const char* kFreeRideTemplate = "FreeRide";

}  // namespace content
