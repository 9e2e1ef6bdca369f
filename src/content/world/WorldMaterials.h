#pragma once
// The few materials a world is drawn with. All are white, so the baked vertex colours carry the
// level's palette, and shared, so a whole world draws in a handful of calls.
#include "platform/core/Color.h"

namespace fw {
class Material;
}

namespace world {

/// Draw orders (MeshRenderer::drawOrder): the ground after what stands on it, the land beyond
/// and the sky's clouds after that, so their hidden pixels are never shaded.
inline constexpr int kGroundOrder = 1;
inline constexpr int kBackdropOrder = 2;

/// m beyond which small things (tufts, rocks, cones, coins, flags) are left undrawn, and trees:
/// most of the way into the fog, where they have faded anyway.
inline float SmallThingsDistance(float fogDistance) { return fogDistance * 0.45f < 60.0f ? 60.0f : fogDistance * 0.45f > 140.0f ? 140.0f : fogDistance * 0.45f; }
inline float TreesDistance(float fogDistance) { return fogDistance * 0.85f < 100.0f ? 100.0f : fogDistance * 0.85f; }

/// A lit material named `name` with the two-colour `pattern` repeating every `metres`.
fw::Material* PatternedMaterial(const char* name, const char* pattern, fw::Color a, fw::Color b, float metres);
/// Props and scenery: plain lit.
fw::Material* PropMaterial();
/// The ground and the track: lit with a faint grain.
fw::Material* GroundMaterial();
fw::Material* TrackMaterial();
/// Water's surface: see-through, its ripples scrolled by WaterSurface.
fw::Material* WaterMaterial();
/// Far hills and clouds: lit, no pattern, no shadows.
fw::Material* SceneryMaterial();

}  // namespace world
