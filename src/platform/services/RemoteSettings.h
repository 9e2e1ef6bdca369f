#pragma once
// Remote settings: whole-number values that the game's operators can change without a new build.
// They come from `remote-settings.json` in the data folder (an object of integers), refreshed
// from the address in the "remote.url" service setting when one is set; with none set nothing is
// contacted. A fetch runs on a worker thread; its values are taken in on the main thread.
#include <filesystem>
#include <optional>
#include <string>

namespace fw {

class RemoteSettings {
public:
    RemoteSettings() = delete;

    /// Reads the kept values from `folder`/remote-settings.json and, when the "remote.url"
    /// setting is set, starts a fetch that replaces them (and the file) when it answers.
    static void Start(const std::filesystem::path& folder);
    /// Takes in a finished fetch; called once a frame by the frame loop. An answer that is not
    /// an object of whole numbers changes nothing and is logged.
    static void Poll();
    /// A fetch is on its way (tests wait on it).
    static bool Fetching();

    /// The value of `key`, or `fallback` when it has none.
    static int GetInt(const std::string& key, int fallback);
    /// A value as a fetch would deliver it (scripts and tests).
    static void SetForTest(const std::string& key, int value);
    /// Forgets every value (tests).
    static void Clear();
};

}  // namespace fw
