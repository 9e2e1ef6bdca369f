#include "ads/NetworkEvents_Vexa.h"

#include "ads/Data_Vexa.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"

namespace {
constexpr int kMaxLoadRetries = 100;
// The receiver of the events: the first one made; later copies remove themselves.
fw::Ref<NetworkEvents_Vexa> receiver;
}

FW_REFLECT(NetworkEvents_Vexa) {
    d.Field("MenuSceneName", &NetworkEvents_Vexa::MenuSceneName);
    d.Field("count", &NetworkEvents_Vexa::count);
    d.Op("OnEvent", &NetworkEvents_Vexa::OnEvent);
}

void NetworkEvents_Vexa::Awake() {
    if (receiver) {
        fw::Destroy(&gameObject());
        return;
    }
    receiver = this;
    fw::DontDestroyOnLoad(&gameObject());
    fw::ads::AdNetworks::Network3().Preload(fw::ads::AdKind::RewardedInterstitial);
    fw::ads::AdNetworks::SetNetwork3Receiver(gameObject().name(), "OnEvent");
    fw::ads::AdNetworks::Network3().Preload(fw::ads::AdKind::Interstitial);
}

void NetworkEvents_Vexa::OnDestroy() {
    if (receiver.Get() != this) return;
    receiver = nullptr;
    fw::ads::AdNetworks::SetNetwork3Receiver("", "");
}

void NetworkEvents_Vexa::OnEvent(const std::string& text) {
    using namespace fw::ads;
    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        fw::AudioListener::SetVolume(1.0f);
        Data_Vexa::RewardedAdWatched();
        AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
    } else if (text == "DISPLAYEDINTER" || text == "VIDEOBEGAN") {
        AdNetworks::Network3().Preload(AdKind::Interstitial);
        fw::AudioListener::SetVolume(0.0f);  // muted while the ad plays
    } else if (text == "HIDDENINTER" || text == "VIDEOSTOPPED") {
        fw::AudioListener::SetVolume(1.0f);
    } else if (text == "LOADFAILED" && count < kMaxLoadRetries) {
        ++count;
        AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
    }
}
