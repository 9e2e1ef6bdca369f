#pragma once
// The player's bicycles, built in code, one template per bicycle of the shop (BikeDesigns.h):
// frame, fork and handlebar, two wheels on axles, crank and pedals with foot points, a seated
// rider, and the camera views.
#include <string>

namespace fw {
class GameObject;
}

namespace content {

/// The first bicycle's template name; instantiate it with fw::templates::Find(kBikeTemplate).
inline constexpr const char* kBikeTemplate = "Bike";

}  // namespace content
