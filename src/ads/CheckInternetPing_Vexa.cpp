/*
 * Answers whether the connection is fast enough for ads by running a ping as a routine on one
 * shared object. CheckInternetConnection claims `busy`, Check polls the probe once a frame and
 * gives the verdict to the callback, and both the normal end and OnDisable clear `busy` and the
 * waited time for the next request.
 */
#include "ads/CheckInternetPing_Vexa.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/services/Reachability.h"

fw::Ref<CheckInternetPing_Vexa> CheckInternetPing_Vexa::_instance;

FW_REFLECT(CheckInternetPing_Vexa) {
    d.Static("_instance", &CheckInternetPing_Vexa::_instance);
    d.Field("timeOut", &CheckInternetPing_Vexa::timeOut);
    d.Field("tempTime", &CheckInternetPing_Vexa::tempTime);
    d.Field("busy", &CheckInternetPing_Vexa::busy);
}

void CheckInternetPing_Vexa::Awake() {
    if (_instance) {
        fw::Destroy(this);
        return;
    }
    _instance = this;
}

void CheckInternetPing_Vexa::OnDestroy() {
    // A surplus copy that Awake removed also passes through here, and must not clear the reference
    // to the one in use.
    if (_instance.Get() == this) _instance = nullptr;
}

// The engine stops an inactive object's routines: a check cut off so must not stay busy for ever.
void CheckInternetPing_Vexa::OnDisable() {
    busy = false;
    tempTime = 0.0f;
}

void CheckInternetPing_Vexa::CheckInternetConnection(Callback callback) {
    if (busy) return;
    busy = true;
    if (!StartRoutine(Check(std::move(callback)))) busy = false;  // an inactive object runs no check
}

fw::Routine CheckInternetPing_Vexa::Check(Callback callback) {
    // Without a probe the loop simply runs to the timeout and reports unreachable with -1.
    std::shared_ptr<fw::PingProbe> ping = fw::Reachability::StartPing();
    for (;;) {
        co_await fw::EndOfFrame{};
        if ((ping && ping->done()) || tempTime >= timeOut) break;
        tempTime += fw::Time::deltaTime();
    }
    const int pingMs = ping && ping->done() ? ping->timeMs() : -1;
    // With the defaults, 80 ms answered after 0.4 s is reachable; 120 ms is not, nor is an answer
    // first seen once the wait has reached 1 s.
    const bool reachable = tempTime < timeOut && pingMs >= 0 && pingMs < kFastPingMs;
    // The state is reset before the callback runs, so the callback may itself request another
    // check.
    busy = false;
    tempTime = 0.0f;
    if (callback) callback(reachable, pingMs);
}
