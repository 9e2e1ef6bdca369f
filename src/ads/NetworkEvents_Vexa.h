#pragma once
// Network 3's events, which arrive as texts: the reward of a rewarded interstitial, and the
// sound muted while its ads cover the game. Survives scene loads with the other ad objects.
#include <string>

#include "platform/core/Component.h"

class NetworkEvents_Vexa : public fw::Behaviour {
    FW_COMPONENT(NetworkEvents_Vexa, fw::Behaviour)

    int MenuSceneName = 1;  ///< build index of the menu scene (index)
    int count = 0;          ///< load retries of the rewarded interstitial since the menu (count)
    static std::string sdkKey;  ///< network 3 SDK key, handed over by AdsIds_Vexa (key)

    void Awake() override;
    void OnDestroy() override;
    void OnEvent(const std::string& text);
};
