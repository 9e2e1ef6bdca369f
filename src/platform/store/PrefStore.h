#pragma once
// The player's saved progress: typed key-value preferences in an SQLite file.
//
// A key holds one type at a time; the latest write wins. Reading a missing key, or a key that
// holds another type, gives the caller's default. Every Set/Delete is committed before it
// returns. Nothing here throws: a broken file is set aside and replaced by an empty store,
// and later SQLite errors are logged and answered with defaults.
//
// A file that can be read but not written (a read-only folder, a full disk, a WAL that is not
// a file) keeps the player's values: the store reads them into memory, takes writes there for
// the rest of its life, and Problem() says why nothing is saved. A write that fails the same
// way later does the same, from the values the file held.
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

/// Why writes stopped reaching the file.
enum class SaveProblem {
    None,         // every write is committed to the file
    ReadOnly,     // the file or its folder cannot be written to
    DiskFull,     // no space left, or a size limit reached
    Unavailable,  // anything else: locked by another program, a WAL that is not a file, I/O errors
};

class PrefStore {
public:
    /// The longest key plus value the store takes, in bytes. Preferences are small; a bigger
    /// value is refused, and a file holding one is set aside as broken.
    static constexpr int kMaxBytes = 1 << 20;

    /// Opens or creates the store; ":memory:" keeps it in memory only.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    /// None while writes reach the file (and for a store made in memory on purpose).
    SaveProblem Problem() const { return problem_; }

    int GetInt(std::string_view key, int def = 0);
    float GetFloat(std::string_view key, float def = 0.0f);
    std::string GetString(std::string_view key, std::string_view def = "");

    /// False, logged, when the value was not stored (too big, or SQLite failed); the key then
    /// keeps what it had.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Writes are already committed when they return; kept for game code that calls it.
    void Save();

private:
    template <typename Run>
    bool Write(std::string_view what, std::string_view key, Run run);
    /// Opens the store in memory with whatever `from` holds, for the rest of the store's life;
    /// returns how many values it took over.
    int KeepInMemory(detail::PrefConnection* from);

    std::filesystem::path file_;
    std::unique_ptr<detail::PrefConnection> conn_;  // null only if even an in-memory store failed
    SaveProblem problem_ = SaveProblem::None;
};

}  // namespace fw
