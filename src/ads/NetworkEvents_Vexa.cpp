#include "ads/NetworkEvents_Vexa.h"

#include "ads/Data_Vexa.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/services/Reachability.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr int kMaxLoadRetries = 100;

// The sound comes back as the player set it, not louder: a player with the sound off keeps it off.
void RestoreVolume() { fw::AudioListener::SetVolume(static_cast<float>(fw::PlayerPrefs::GetInt("Sound", 1))); }

// The receiver of the events: the first one made; later copies remove themselves.
fw::Ref<NetworkEvents_Vexa> receiver;
}

std::string NetworkEvents_Vexa::sdkKey;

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
    fw::ads::AdNetworks::Network3().Initialise(sdkKey);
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
    fw::log::Info("Network 3 event: {}", text);
    // A video that played has played: its reward and the sound coming back never depend on
    // the connection. Only the retries of a failed load wait for one.
    const bool online = fw::Reachability::IsReachable();
    // Back in the menu, the rewarded interstitial may be retried afresh.
    if (online && fw::scenes::ActiveBuildIndex() == MenuSceneName) count = 0;
    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        RestoreVolume();
        Data_Vexa::RewardedAdWatched();
        AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
    } else if (text == "DISPLAYEDINTER" || text == "VIDEOBEGAN") {
        AdNetworks::Network3().Preload(AdKind::Interstitial);
        fw::AudioListener::SetVolume(0.0f);  // muted while the ad plays
    } else if (text == "HIDDENINTER" || text == "VIDEOSTOPPED") {
        RestoreVolume();
    } else if (text == "LOADFAILED" && online && count < kMaxLoadRetries) {
        ++count;
        AdNetworks::Network3().Preload(AdKind::RewardedInterstitial);
    }
}
