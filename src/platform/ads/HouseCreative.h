#pragma once
// What a house ad shows: one of the game's own things, as the game describes it. The platform
// only lays these out; it never knows what they are.
#include <string>

#include "platform/core/Color.h"

namespace fw::ads {

struct HouseCreative {
    std::string name;  ///< the headline, the thing's name
    std::string line;  ///< one line under it
    Color colour;      ///< the card's colour (RGBA, 0..1)
};

}  // namespace fw::ads
