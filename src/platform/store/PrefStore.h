#pragma once
// The player's saved progress: typed key-value preferences in an SQLite file.
//
// A key holds one type at a time; the latest write wins. Reading a missing key, or a key that
// holds another type, gives the caller's default. Every Set/Delete is committed before it
// returns. Nothing here throws: a broken file is set aside and replaced by an empty store,
// and later SQLite errors are logged and answered with defaults.
//
// Not thread-safe: the statements are shared, so use one store from one thread.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

namespace detail {
struct PrefConnection;
}

class PrefStore {
public:
    /// Opens or creates the store; ":memory:" keeps it in memory only.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    const std::filesystem::path& File() const { return file_; }

    int GetInt(std::string_view key, int def = 0);
    float GetFloat(std::string_view key, float def = 0.0f);
    std::string GetString(std::string_view key, std::string_view def = "");

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes are already committed when they return; kept for game code that calls it.
    void Save();

private:
    std::filesystem::path file_;
    std::unique_ptr<detail::PrefConnection> conn_;  // null only if even an in-memory store failed
};

}  // namespace fw
