#pragma once
// The settings of the outside services: ad network ids and keys, the test-device id, the ping
// target and the remote-settings address. Every one is empty until a player or packager sets it
// in `services.json` in the data folder (an object of string values), so a build as shipped
// reaches nothing. Values are never written to the log: they may be account keys.
#include <filesystem>
#include <string>

namespace fw {

/// The keys the platform itself reads; the game may read others of its own.
namespace service_keys {
inline constexpr const char* kPingTarget = "ping.target";          ///< "host:port" the ping connects to
inline constexpr const char* kRemoteSettingsUrl = "remote.url";   ///< http://host:port/path of the remote settings
}  // namespace service_keys

class ServiceSettings {
public:
    ServiceSettings() = delete;

    /// Reads `file` (a JSON object of strings) in place of the settings held now. A missing file
    /// leaves every setting empty; a broken one is set aside with a log line naming it and the place.
    static void LoadFrom(const std::filesystem::path& file);
    /// The value of `key`, or empty.
    static std::string Get(const std::string& key);
    /// For tests and scripts; an empty value clears it.
    static void Set(const std::string& key, const std::string& value);
    static void Clear();
};

}  // namespace fw
