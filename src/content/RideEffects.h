#pragma once
// The ride's effects and materials wired into the ride controller: the water splash and foam,
// a gift's confetti and coins, the direction-arrow materials the levels paint their arrows
// with, and the object that calls the end-of-ride interstitial.
class GameManager;

namespace content {

/// Names under which the arrow materials are shared (fw::Material::Get), so the arrows a level
/// builds scroll and pulse with the ride.
inline constexpr const char* kArrowsMaterial = "Arrows";
inline constexpr const char* kArrowRedMaterial = "ArrowRed";
inline constexpr const char* kArrowGreenMaterial = "ArrowGreen";

void BuildRideEffects(GameManager& game);

}  // namespace content
