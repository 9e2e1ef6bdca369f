#pragma once
// The player's bicycle, built in code: frame, fork and handlebar, two wheels on axles, crank
// and pedals with foot points, a seated rider, and the camera views.
#include <string>

namespace fw {
class GameObject;
}

namespace content {

/// The template's name; instantiate it with fw::templates::Find(kBikeTemplate).
inline constexpr const char* kBikeTemplate = "Bike";

}  // namespace content
