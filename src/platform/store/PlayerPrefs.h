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

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
};

}  // namespace fw
