#pragma once
// Where the game's data files (levels, the free-ride world) are found at run time.
#include <filesystem>

/// $FREEWHEEL_DATA when set; else share/freewheel beside an installed program's bin folder when
/// it holds the data; else the source tree's data folder the build was made from.
std::filesystem::path DataFolder();
