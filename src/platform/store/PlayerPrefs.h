#pragma once
// The game's one preference store, reached from anywhere. Until Open is called it is an
// in-memory store, so code and tests that never open a file still get working preferences.
#include "platform/store/PrefStore.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fw {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// Closes the current store, then opens `file` in its place.
    static void Open(std::filesystem::path file);
    static void Close();
    static PrefStore& Store();

    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Store().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Store().GetString(key, def);
    }

    /// False, logged, when the value was not stored (see PrefStore).
    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    /// Why values written now will not be there next time (None while they will).
    static SaveProblem Problem() { return Store().Problem(); }
    static void Save() { Store().Save(); }
};

}  // namespace fw
