#include "platform/ads/HouseAdNetwork.h"

#include "platform/ads/HouseVideoPanel.h"
#include "platform/core/Random.h"

namespace fw::ads {
namespace {

HouseAdSettings& Settings() {
    static HouseAdSettings s;
    return s;
}

}  // namespace

void HouseAdNetwork::Configure(HouseAdSettings settings) { Settings() = std::move(settings); }
const HouseAdSettings& HouseAdNetwork::settings() { return Settings(); }

bool HouseAdNetwork::IsReady(const std::string& placement) {
    const HouseAdSettings& s = Settings();
    if (placement.empty() || placement != s.rewardedPlacement) return false;
    // A full fill draws nothing, so a seeded run's random sequence does not depend on ads.
    if (s.fill >= 1.0f) return true;
    return s.fill > 0.0f && Random::value() < s.fill;
}

void HouseAdNetwork::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    const HouseAdSettings& s = Settings();
    if (placement.empty() || placement != s.rewardedPlacement || s.fill <= 0.0f) {
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    HouseVideoPanel::Open(s.title, s.skipLabel, kVideoSeconds, std::move(onResult));
}

}  // namespace fw::ads
