#pragma once
// Analytics: the game's custom events, each appended as one JSON line to a file in the data
// folder ({"time": ISO 8601 UTC, "event": name, "params": {...}}). Nothing is ever sent anywhere.
// Until WriteTo names a file the events are only kept in memory, so tests write nothing.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

/// One parameter value of an event: a string, a whole number, a number or a bool.
struct AnalyticsValue {
    using Data = std::variant<std::string, int64_t, double, bool>;
    Data data;

    AnalyticsValue(const char* s) : data(std::string(s)) {}
    AnalyticsValue(std::string s) : data(std::move(s)) {}
    AnalyticsValue(std::string_view s) : data(std::string(s)) {}
    AnalyticsValue(bool b) : data(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    AnalyticsValue(T i) : data(std::in_range<int64_t>(i) ? Data(static_cast<int64_t>(i)) : Data(static_cast<double>(i))) {}
    template <std::floating_point T>
    AnalyticsValue(T d) : data(static_cast<double>(d)) {}
};

using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class Analytics {
public:
    Analytics() = delete;

    /// Events from now on are appended to `file`, which the first event creates; an empty path
    /// keeps them in memory only.
    static void WriteTo(std::filesystem::path file);
    static const std::filesystem::path& file();

    /// Records the event and appends it to the file, flushed before returning. A file that
    /// cannot be written is warned about once (until a write succeeds again) and the game goes on.
    static void CustomEvent(const std::string& name, const AnalyticsParams& params = {});

    /// Names of the events sent since the last call, oldest first.
    static std::vector<std::string> TakeSent();
};

}  // namespace fw
