#pragma once
// The game's side of the house ads: what they show (the shop's bicycles and the game's modes
// and levels, as cards in their own colours) and what they say.
#include <vector>

#include "platform/ads/HouseCreative.h"

/// The cards the house ads take in turn: bicycles and levels, alternating.
std::vector<fw::ads::HouseCreative> HouseAdCreatives();
/// Hands the house networks the creatives and the texts; their fill rates stay as the
/// "house.fill.networkN" settings give them (every load filled when unset).
void SetUpHouseAds();
