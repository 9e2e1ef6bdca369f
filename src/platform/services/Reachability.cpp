#include "platform/services/Reachability.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TcpConnect.h"

namespace fw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConnectTimeoutMs = 2000;  // a probe not connected by then did not answer
constexpr auto kRefreshEvery = std::chrono::seconds(30);
// Start-up waits this long for the first probe, so the first screens already know.
constexpr auto kStartWait = std::chrono::milliseconds(250);

struct Scripted {
    bool installed = false;
    bool reachable = true;
    std::optional<int> pingMs = 0;
};

Scripted& Script() {
    static Scripted s;
    return s;
}

// What a connect probe's worker thread hands back; the thread keeps it alive until it is done.
struct ProbeResult {
    std::atomic<bool> finished{false};  // the connect worked, failed or ran out of time
    std::atomic<bool> answered{false};  // the target accepted the connection
    std::atomic<int> ms{-1};            // time the connect took, ms, once answered
};

std::shared_ptr<ProbeResult> Launch(const net::HostPort& target) {
    auto result = std::make_shared<ProbeResult>();
    try {
        std::thread([result, target] {
            std::string why;
            int ms = -1;
            const int fd = net::ConnectWithTimeout(target, kConnectTimeoutMs, why, &ms);
            if (fd >= 0) {
                ::close(fd);
                result->ms = ms;
                result->answered = true;
            }
            result->finished = true;
        }).detach();
    } catch (const std::system_error&) {
        result->finished = true;  // no thread to be had: as good as no answer
    }
    return result;
}

struct Real {
    std::optional<net::HostPort> target;  // none: nothing is ever sent
    std::shared_ptr<ProbeResult> probe;   // the reachability probe on its way
    bool answered = false;                // the last finished probe was answered
    Clock::time_point nextProbe;          // when the next one is due
};

Real& R() {
    static Real r;
    return r;
}

void TakeInFinishedProbe() {
    Real& r = R();
    if (!r.probe || !r.probe->finished) return;
    r.answered = r.probe->answered;
    r.probe.reset();
    r.nextProbe = Clock::now() + kRefreshEvery;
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

// No target: nothing is sent and nothing answers.
class SilentPing final : public PingProbe {
public:
    bool done() const override { return false; }
    int timeMs() const override { return -1; }
};

// A connect to the target on a worker thread; done once it was accepted.
class ConnectPing final : public PingProbe {
public:
    explicit ConnectPing(const net::HostPort& target) : result_(Launch(target)) {}
    bool done() const override { return result_->finished && result_->answered; }
    int timeMs() const override { return done() ? result_->ms.load() : -1; }

private:
    std::shared_ptr<ProbeResult> result_;
};

}  // namespace

void Reachability::Start() {
    Real& r = R();
    r = Real{};
    const std::string setting = ServiceSettings::Get(service_keys::kPingTarget);
    if (setting.empty()) return;
    r.target = net::ParseHostPort(setting);
    if (!r.target) {
        log::Warning("reachability: the \"{}\" setting is not host:port; nothing is probed", service_keys::kPingTarget);
        return;
    }
    r.probe = Launch(*r.target);
    const Clock::time_point until = Clock::now() + kStartWait;
    while (!r.probe->finished && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    TakeInFinishedProbe();
}

void Reachability::Poll() {
    TakeInFinishedProbe();
    Real& r = R();
    if (r.target && !r.probe && Clock::now() >= r.nextProbe) r.probe = Launch(*r.target);
}

bool Reachability::Probing() { return R().probe != nullptr; }

bool Reachability::IsReachable() {
    if (Script().installed) return Script().reachable;
    return R().target && R().answered;
}

std::shared_ptr<PingProbe> Reachability::StartPing() {
    if (Script().installed) return std::make_shared<ScriptedPing>(Script().pingMs);
    if (!R().target) return std::make_shared<SilentPing>();
    return std::make_shared<ConnectPing>(*R().target);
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
