#pragma once
// The game's log: info, warning and error lines, written to standard error and kept in memory
// so that tests and scenarios can read what was said.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

const std::vector<LogLine>& Lines();   ///< every line since start (or the last Clear)
void Clear();
void SetEcho(bool echo);               ///< print to stderr (on by default)
void SetEchoLevel(LogLevel minimum);   ///< lowest level printed when echoing
const char* LevelName(LogLevel level); ///< "info", "warning", "error"

}  // namespace log
}  // namespace fw
