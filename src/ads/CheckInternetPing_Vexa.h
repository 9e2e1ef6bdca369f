#pragma once
// The connectivity check that gates interstitials: a ping, waited for at the end of each frame
// in game time up to `timeOut`; a fast answer means reachable. One check at a time: a request
// while one runs is dropped, its callback never called.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CheckInternetPing_Vexa : public fw::Behaviour {
    FW_COMPONENT(CheckInternetPing_Vexa, fw::Behaviour)

    static constexpr int kFastPingMs = 120;  ///< a slower answer counts as unreachable (ms)

    static fw::Ref<CheckInternetPing_Vexa> _instance;

    float timeOut = 1.0f;   ///< longest wait for the ping (s, game time)
    float tempTime = 0.0f;  ///< waited so far (s, game time)
    bool busy = false;      ///< a check is running

    using Callback = std::function<void(bool reachable, int pingMs)>;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

    void CheckInternetConnection(Callback callback);

private:
    fw::Routine Check(Callback callback);
};
