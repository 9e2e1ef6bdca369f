/*
 * Splits start-up into named pieces by charging the time since the previous mark to the name
 * given. One Trace holds the totals, and after Finish() further marks change nothing.
 */
#include "platform/core/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace fw::startup {
namespace {

using Clock = std::chrono::steady_clock;

struct Piece {
    const char* name;
    double ms;
};

struct Trace {
    // Static initialisation runs just before main(): as close to it as the process gets.
    Clock::time_point main = Clock::now();
    // Must stay declared below main: members are initialised in declaration order, and this one
    // copies it.
    Clock::time_point last = main;
    std::vector<Piece> pieces;
    bool finished = false;
};

Trace& T() {
    static Trace t;
    return t;
}

// Starts the clock during static initialisation, not at the first mark.
const bool kStarted = (T(), true);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

void Mark(const char* piece) {
    Trace& t = T();
    if (t.finished) return;
    const Clock::time_point now = Clock::now();
    const double ms = Ms(now - t.last);
    t.last = now;
    // A repeated name adds to its first entry: marks of 3 ms and later 2 ms show 5 ms, in the
    // earlier place.
    for (Piece& p : t.pieces)
        if (std::string_view(p.name) == piece) {
            p.ms += ms;
            return;
        }
    // Only the pointer is stored, so the name must outlive the trace, as a string literal does.
    t.pieces.push_back({piece, ms});
}

double SinceMarkMs() { return Ms(Clock::now() - T().last); }
double SinceMainMs() { return Ms(Clock::now() - T().main); }
double MonotonicMs() { return Ms(Clock::now().time_since_epoch()); }

std::string Pieces() {
    std::string out;
    char buf[96];
    for (const Piece& p : T().pieces) {
        std::snprintf(buf, sizeof buf, "%s%s %.1f ms", out.empty() ? "" : ", ", p.name, p.ms);
        out += buf;
    }
    return out;
}

void Finish() { T().finished = true; }
bool finished() { return T().finished; }

}  // namespace fw::startup
