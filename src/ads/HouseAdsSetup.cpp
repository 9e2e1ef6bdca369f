/*
 * Builds the house ads' cards from the bicycle designs and a fixed table of modes and levels, then
 * passes them with the labels to the house network in one settings object.
 */
#include "ads/HouseAdsSetup.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ads/AdTexts.h"
#include "content/BikeDesigns.h"
#include "platform/ads/HouseAdNetwork.h"

namespace {

// The modes and levels the ads tell of, each in a colour of its own.
struct LevelCard {
    const char* name;
    const char* line;
    fw::Color colour;
};
const LevelCard kLevelCards[] = {
    {"Free Ride", "200 seconds in an open world", fw::Color::Rgb(46, 140, 88)},
    {"20 Levels", "Race two rivals to the finish", fw::Color::Rgb(40, 110, 190)},
    {"Three Stars", "Finish first to open the next level", fw::Color::Rgb(200, 120, 30)},
};

std::string PriceLine(int price) {
    // A price of 0 or less reads as a bicycle owned from the start; 1500 gives "In the shop for
    // 1500 coins".
    return price <= 0 ? std::string("Yours from the first ride") : "In the shop for " + std::to_string(price) + " coins";
}

}  // namespace

std::vector<fw::ads::HouseCreative> HouseAdCreatives() {
    std::vector<fw::ads::HouseCreative> out;
    const auto& bikes = content::BikeDesigns();
    const size_t levels = std::size(kLevelCards);
    // Runs to the longer list, and each push checks its own bound. Five bicycles and three level
    // cards would give three alternating pairs, then the two bicycles left over: eight cards.
    for (size_t i = 0; i < std::max(bikes.size(), levels); ++i) {
        if (i < bikes.size()) out.push_back({bikes[i].name, PriceLine(bikes[i].price), bikes[i].look.frame});
        if (i < levels) out.push_back({kLevelCards[i].name, kLevelCards[i].line, kLevelCards[i].colour});
    }
    return out;
}

void SetUpHouseAds() {
    fw::ads::HouseAdSettings s;
    s.rewardedPlacement = ads_text::kRewardedPlacement;
    s.title = ads_text::kHouseVideoTitle;
    s.skipLabel = ads_text::kHouseVideoSkip;
    s.fill = 1.0f;
    s.creatives = HouseAdCreatives();
    s.closeLabel = "X";
    s.adLabel = "Ad";
    fw::ads::HouseAdNetwork::Configure(std::move(s));
}
