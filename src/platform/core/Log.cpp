/*
 * Keeps log lines in one process-wide state and optionally echoes them to standard error through
 * spdlog. Echo settings affect printing only, so memory holds lines that were never printed.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace fw::log {
namespace {

struct State {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger;

    // Created on the first echoed line, then reused.
    spdlog::logger& Logger() {
        if (!logger) {
            logger = spdlog::stderr_color_st("app");
            logger->set_pattern("[%l] %v");
        }
        return *logger;
    }
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = S();
    s.lines.push_back({level, std::string(text)});
    // Relies on LogLevel's ascending order: with echoLevel at Warning, an Info line is stored but
    // not printed.
    if (!s.echo || level < s.echoLevel) return;
    switch (level) {
        // Passing text as an argument to "{}" keeps braces inside it from being parsed as format
        // fields.
        case LogLevel::Info: s.Logger().info("{}", text); break;
        case LogLevel::Warning: s.Logger().warn("{}", text); break;
        case LogLevel::Error: s.Logger().error("{}", text); break;
    }
}

const std::vector<LogLine>& Lines() { return S().lines; }
void Clear() { S().lines.clear(); }
void SetEcho(bool echo) { S().echo = echo; }
void SetEchoLevel(LogLevel minimum) { S().echoLevel = minimum; }

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace fw::log
