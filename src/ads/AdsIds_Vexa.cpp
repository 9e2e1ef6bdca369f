/*
 * Gathers the ad networks' ids and the order of priority, and hands them to the classes that use
 * them. The first instance to wake does this once and stays alive across scene loads; later ones
 * remove themselves. Ids come from the component's own fields, with gaps filled from the service
 * settings, and are then passed on through static members and one initialising call. The
 * priorities are static too and can be read again later without repeating the rest.
 */
#include "ads/AdsIds_Vexa.h"

#include "ads/AdSettingKeys.h"
#include "ads/NetworkEvents_Vexa.h"
#include "ads/PrimaryAds_Vexa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"

int AdsIds_Vexa::adsCount = 0;
int AdsIds_Vexa::AdPriority0 = 0;
// The starting values match the built-in order that ReadPriorities falls back to, so a reader that
// comes before Awake sees 0, 1, 2, 3.
int AdsIds_Vexa::AdPriority1 = 1;
int AdsIds_Vexa::AdPriority2 = 2;
int AdsIds_Vexa::AdPriority3 = 3;
std::string AdsIds_Vexa::nativeAdId;

FW_REFLECT(AdsIds_Vexa) {
    d.Field("bannerPosition", &AdsIds_Vexa::bannerPosition);
    d.Field("bannerSize", &AdsIds_Vexa::bannerSize);
    d.Field("adAppId", &AdsIds_Vexa::adAppId);
    d.Field("network1BannerId", &AdsIds_Vexa::network1BannerId);
    d.Field("network1InterstitialId", &AdsIds_Vexa::network1InterstitialId);
    d.Field("network1RewardedId", &AdsIds_Vexa::network1RewardedId);
    d.Field("network1NativeId", &AdsIds_Vexa::network1NativeId);
    d.Field("network3SdkKey", &AdsIds_Vexa::network3SdkKey);
    d.Field("network2GameId", &AdsIds_Vexa::network2GameId);
    d.Static("adsCount", &AdsIds_Vexa::adsCount);
    d.Static("AdPriority0", &AdsIds_Vexa::AdPriority0);
    d.Static("AdPriority1", &AdsIds_Vexa::AdPriority1);
    d.Static("AdPriority2", &AdsIds_Vexa::AdPriority2);
    d.Static("AdPriority3", &AdsIds_Vexa::AdPriority3);
}

namespace {

// Set in Awake and tested there by each later instance, which is how a copy knows it is one.
fw::Ref<AdsIds_Vexa> configured;  // the first one made

// A designer's value wins; otherwise the service setting (empty when none is set).
void FillFrom(std::string& field, const char* key) {
    if (field.empty()) field = fw::ServiceSettings::Get(key);
}

}  // namespace

void AdsIds_Vexa::Awake() {
    // The configuration is made once per run: every menu load builds a copy that goes again.
    if (configured) {
        // Takes the whole game object, not just this component. The return after it matters:
        // without it the copy would go on to overwrite the ids and initialise the network again.
        fw::Destroy(&gameObject());
        return;
    }
    configured = this;
    fw::DontDestroyOnLoad(&gameObject());
    ReadPriorities();
    // Has to come before the assignments below, which pass on the fields as they stand at that
    // moment; an id filled in afterwards would not reach nativeAdId.
    FillIdsFromSettings();

    PrimaryAds_Vexa::bannerPosition = bannerPosition;
    PrimaryAds_Vexa::bannerSize = bannerSize;
    PrimaryAds_Vexa::appId = adAppId;
    PrimaryAds_Vexa::bannerId = network1BannerId;
    PrimaryAds_Vexa::interstitialId = network1InterstitialId;
    PrimaryAds_Vexa::rewardedId = network1RewardedId;
    nativeAdId = network1NativeId;
    fw::ads::AdNetworks::Network2().Initialise(network2GameId, false);
    NetworkEvents_Vexa::sdkKey = network3SdkKey;
}

// Returns nothing despite its name: it refreshes the four priorities, and callers find the result
// in the static members.
void AdsIds_Vexa::isAdsOn() { ReadPriorities(); }

void AdsIds_Vexa::ReadPriorities() {
    // Offline, the remote values may be stale or absent: the built-in order then.
    const bool online = fw::Reachability::IsReachable();
    // Reachability is asked once above, so all four values come from the same source. Online, each
    // key has its own default: with only AdPriority2 set, to 5, the result is 0, 1, 5, 3.
    AdPriority0 = online ? fw::RemoteSettings::GetInt("AdPriority0", 0) : 0;
    AdPriority1 = online ? fw::RemoteSettings::GetInt("AdPriority1", 1) : 1;
    AdPriority2 = online ? fw::RemoteSettings::GetInt("AdPriority2", 2) : 2;
    AdPriority3 = online ? fw::RemoteSettings::GetInt("AdPriority3", 3) : 3;
}

// Each id is settled separately, so a banner id set on the component can stand beside a rewarded
// id from the settings.
void AdsIds_Vexa::FillIdsFromSettings() {
    FillFrom(adAppId, ad_keys::kAppId);
    FillFrom(network1BannerId, ad_keys::kBannerId);
    FillFrom(network1InterstitialId, ad_keys::kInterstitialId);
    FillFrom(network1RewardedId, ad_keys::kRewardedId);
    FillFrom(network1NativeId, ad_keys::kNativeId);
    FillFrom(network3SdkKey, ad_keys::kNetwork3SdkKey);
    FillFrom(network2GameId, ad_keys::kNetwork2GameId);
}
