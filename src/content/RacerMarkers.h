#pragma once
// A racer's standings markers: its VehicleInfo, a floating place label above the rider (hidden
// and empty until the standings write it) and a crown that shows while it leads.
namespace fw {
class GameObject;
}
class VehicleInfo;

namespace content {

inline constexpr float kPlaceLabelHeight = 2.45f;  ///< m above the bicycle's ground point
inline constexpr float kCrownHeight = 2.0f;        ///< m above the bicycle's ground point

VehicleInfo* AddRacerMarkers(fw::GameObject* racer, bool isPlayerCar);

}  // namespace content
