#pragma once
// The service settings the ad layer reads its network ids and keys from; every one is empty
// until a player or packager sets it.
namespace ad_keys {

inline constexpr const char* kAppId = "ads.network1.appId";
inline constexpr const char* kBannerId = "ads.network1.bannerId";
inline constexpr const char* kInterstitialId = "ads.network1.interstitialId";
inline constexpr const char* kRewardedId = "ads.network1.rewardedId";
inline constexpr const char* kNativeId = "ads.network1.nativeId";
inline constexpr const char* kTestDevice = "ads.network1.testDevice";
inline constexpr const char* kNetwork2GameId = "ads.network2.gameId";
inline constexpr const char* kNetwork3SdkKey = "ads.network3.sdkKey";

}  // namespace ad_keys
