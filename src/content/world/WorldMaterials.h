#pragma once
// The few materials a world is drawn with. All are white, so the baked vertex colours carry the
// level's palette, and shared, so a whole world draws in a handful of calls.
namespace fw {
class Material;
}

namespace world {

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
