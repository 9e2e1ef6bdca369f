#pragma once
// The bicycles a player can own, in shop order: each one's name, price, the three ratings the
// shop's bars show, the template the ride spawns and the showcase model the shop turns.
#include <vector>

namespace content {

struct BikeEntry {
    const char* name;             ///< what the shop calls it
    int price;                    ///< coins; the first costs 0 and every player owns it
    float race;                   ///< race bar's fill, 0 to 1, from the tuning's drive
    float brake;                  ///< brake bar's fill, 0 to 1, from the tuning's brakes
    float handling;               ///< handling bar's fill, 0 to 1, from the tuning's steering and grip
    const char* rideTemplate;     ///< template the ride spawns for this bicycle
    const char* displayTemplate;  ///< template of its physics-free showcase model
};

/// Every bicycle, index = bicycle index (the progress store's vehicle index).
const std::vector<BikeEntry>& BikeCatalog();

}  // namespace content
