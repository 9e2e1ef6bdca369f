#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace fw {
namespace {

// The names wait here for a script to take them; a long session without one keeps only the
// latest.
constexpr size_t kKeptNames = 1000;

struct State {
    std::filesystem::path file;
    std::vector<std::string> sent;
    bool warned = false;       // since the last write that worked
    bool brokenTail = false;   // a write stopped part-way: the file may end inside a line
};

State& S() {
    static State s;
    return s;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", std::string_view(text, n), millis);
}

std::string EventLine(const std::string& name, const AnalyticsParams& params) {
    nlohmann::ordered_json event;
    event["time"] = UtcNow();
    event["event"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) std::visit([&](const auto& v) { values[key] = v; }, value.data);
    event["params"] = std::move(values);
    // Names come from game code and data: bytes that are not UTF-8 are replaced, not thrown on.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

/// Appends the whole line or says why not (`partial` when some of it went in). Writes with
/// O_APPEND land at the end of the file even if something else appends to it too.
bool Append(const std::filesystem::path& file, const std::string& line, std::string& why, bool& partial) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            partial = done > 0;
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

void Analytics::WriteTo(std::filesystem::path file) {
    S().file = std::move(file);
    S().warned = false;
    S().brokenTail = false;
}

const std::filesystem::path& Analytics::file() { return S().file; }

void Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    State& s = S();
    if (s.sent.size() >= kKeptNames) s.sent.erase(s.sent.begin());
    s.sent.push_back(name);
    if (s.file.empty()) return;
    // After a line cut short, start on a fresh line so that only the cut one is lost.
    const std::string line = (s.brokenTail ? "\n" : "") + EventLine(name, params);
    std::string why;
    bool partial = false;
    if (Append(s.file, line, why, partial)) {
        s.warned = false;
        s.brokenTail = false;
    } else {
        s.brokenTail = s.brokenTail || partial;
    }
    if (!why.empty() && !s.warned) {
        s.warned = true;
        log::Warning("analytics: cannot write {} ({}); events are kept in memory only", s.file.string(), why);
    }
}

std::vector<std::string> Analytics::TakeSent() { return std::exchange(S().sent, {}); }

}  // namespace fw
