#pragma once
// The data folder's index of worlds (levels.json): which level file is level 0, 1, … and which
// is the free-ride world; and the check of the whole folder behind --check-data.
#include <filesystem>
#include <string>
#include <vector>

/// Most levels the game has.
inline constexpr int kLevelCount = 20;

struct LevelCatalog {
    std::vector<std::string> levelsPrefabs;  ///< file names in levels/, indexed by level index; only levels that exist
    std::string freeModePrefab;              ///< file name in levels/ of the free-ride world; empty: none yet
};

/// Reads `folder`/levels.json; throws ContentError. Every file it names must exist in
/// `folder`/levels (their content is not read here).
LevelCatalog LoadLevelCatalog(const std::filesystem::path& folder);

struct DataCheckReport {
    bool ok = false;
    std::string message;  ///< the first fault, or a one-line summary
};

/// Reads the index and every .json file in `folder`/levels, in name order; stops at the first
/// fault. Levels named by levelsPrefabs must be levels, freeModePrefab the free-ride world.
DataCheckReport CheckDataFolder(const std::filesystem::path& folder);
