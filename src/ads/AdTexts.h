#pragma once
// What the ad layer says to the player, and the placement names it asks the networks for.
namespace ads_text {

inline constexpr const char* kRewardedPlacement = "rewardedVideo";
inline constexpr const char* kVideoNotAvailable = "Video ad not available at this time";
inline constexpr const char* kAdFailed = "The ad failed to load";
inline constexpr const char* kTryAgain = "try again to get reward";
inline constexpr const char* kRewardAdded = "Reward hase added";
inline constexpr const char* kHouseVideoTitle = "Freewheel: ride, race, jump";
inline constexpr const char* kHouseVideoSkip = "Skip";

}  // namespace ads_text
