#pragma once
// Whether the device can reach the internet, and a ping with its reply time. The ping is a TCP
// connect to the "ping.target" service setting ("host:port"); with no target nothing is sent,
// the device counts as unreachable and a ping never answers. Scripts replace both with a double.
#include <memory>
#include <optional>

namespace fw {

/// One ping on its way: poll `done()` from the main thread.
class PingProbe {
public:
    virtual ~PingProbe() = default;
    /// True once the target answered; a ping that fails or is never answered stays false.
    virtual bool done() const = 0;
    /// The reply time (ms) once done; -1 before.
    virtual int timeMs() const = 0;
};

class Reachability {
public:
    Reachability() = delete;

    /// Reads the ping target from the service settings and, when one is set, probes it at once
    /// (waiting a quarter of a second for the answer) and every 30 s after; called at start-up.
    static void Start();
    /// Takes in a finished probe and starts the next one when due; called once a frame.
    static void Poll();
    /// A probe is on its way (tests wait on it).
    static bool Probing();

    /// True when a ping target is set and its last probe answered (scripts: as the script says).
    static bool IsReachable();
    /// Starts a ping to the target (scripts: one that answers after the scripted time).
    static std::shared_ptr<PingProbe> StartPing();

    /// The double for scripts: what the device reports, and after how many milliseconds of
    /// unscaled time a ping answers (none: never). The first call of either puts it in place,
    /// reachable and answering at once.
    static void SetScriptedReachable(bool reachable);
    static void SetScriptedPingMs(std::optional<int> ms);
    /// Back to the real probe (tests).
    static void UseRealProbe();
};

}  // namespace fw
