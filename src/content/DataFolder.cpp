/*
 * Tries three places in turn on every call and returns the first that fits; only the installed
 * folder is checked for its contents.
 */
#include "content/DataFolder.h"

#include <cstdlib>
#include <system_error>

#ifndef FW_DATA_DIR
#error "the build passes the source tree's data folder as FW_DATA_DIR"
#endif

std::filesystem::path DataFolder() {
    // Set but empty counts as unset.
    if (const char* env = std::getenv("FREEWHEEL_DATA"); env && *env) return env;
    std::error_code ec;
    // An install puts the program in PREFIX/bin and the data in PREFIX/share/freewheel.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For example, /usr/bin/game gives /usr/share/freewheel.
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "freewheel";
        if (std::filesystem::is_regular_file(installed / "levels.json", ec)) return installed;
    }
    return FW_DATA_DIR;
}
