#include "platform/services/Reachability.h"

#include "platform/core/Time.h"

namespace fw {
namespace {

struct Scripted {
    bool installed = false;
    bool reachable = true;
    std::optional<int> pingMs = 0;
};

Scripted& Script() {
    static Scripted s;
    return s;
}

// Answers once `ms` of unscaled time have passed since it started; never without a time.
class ScriptedPing final : public PingProbe {
public:
    explicit ScriptedPing(std::optional<int> ms) : ms_(ms), start_(Time::unscaledTimeAsDouble()) {}
    bool done() const override { return ms_ && (Time::unscaledTimeAsDouble() - start_) * 1000.0 >= *ms_; }
    int timeMs() const override { return done() ? *ms_ : -1; }

private:
    std::optional<int> ms_;
    double start_;
};

// TODO(services): the TCP connect probe. Until then nothing is sent and nothing answers.
class SilentPing final : public PingProbe {
public:
    bool done() const override { return false; }
    int timeMs() const override { return -1; }
};

}  // namespace

bool Reachability::IsReachable() { return Script().installed && Script().reachable; }

std::shared_ptr<PingProbe> Reachability::StartPing() {
    if (Script().installed) return std::make_shared<ScriptedPing>(Script().pingMs);
    return std::make_shared<SilentPing>();
}

void Reachability::SetScriptedReachable(bool reachable) {
    Script().installed = true;
    Script().reachable = reachable;
}

void Reachability::SetScriptedPingMs(std::optional<int> ms) {
    Script().installed = true;
    Script().pingMs = ms;
}

void Reachability::UseRealProbe() { Script() = Scripted{}; }

}  // namespace fw
