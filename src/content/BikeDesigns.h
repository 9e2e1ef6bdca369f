#pragma once
// The shop's bicycles as they are made: each one's name, price, look and tuning, in shop order.
// The ride templates, the showcase models and the celebration bicycles are all built from here.
#include <string>
#include <vector>

#include "content/BikeLook.h"
#include "content/BikeTuning.h"

namespace content {

struct BikeDesign {
    const char* name;   ///< what the shop calls it
    int price;          ///< coins
    BikeLook look;      ///< paint, frame, wheels, bars, saddle, rider
    BikeTuning tuning;  ///< its ride
};

/// Every bicycle, index = bicycle index.
const std::vector<BikeDesign>& BikeDesigns();

/// The ride's template of bicycle `index`: "Bike" for the first, then "Bike1", "Bike2" ...
std::string RideTemplateName(int index);
/// Its physics-free showcase model: "BikeDisplay0" ...
std::string DisplayTemplateName(int index);
/// Its celebration bicycle: "DancingBike0" ...
std::string DancingTemplateName(int index);

}  // namespace content
