/*
 * Sets up the world's shared materials by name. Patterned ones get two colours and a scale,
 * Grained being a white and grey case of PatternedMaterial, while props and scenery stay plain.
 * The pattern's fields are written again on every call, so a name should keep to one set of
 * values.
 */
#include "content/world/WorldMaterials.h"

#include "platform/render/Material.h"

namespace world {
namespace {

using fw::Color;
using fw::Material;
using fw::MaterialMode;

// The second colour is a grey of 1 - depth: a depth of 0.12 gives 0.88.
Material* Grained(const char* name, float metres, float depth) {
    return PatternedMaterial(name, "noise", Color::White(), Color{1.0f - depth, 1.0f - depth, 1.0f - depth, 1.0f}, metres);
}

}  // namespace

Material* PatternedMaterial(const char* name, const char* pattern, Color a, Color b, float metres) {
    Material* m = Material::Get(name, MaterialMode::Lit, Color::White());
    m->texture = pattern;
    m->textureColorA = a;
    m->textureColorB = b;
    m->textureScale = 1.0f / metres;
    return m;
}

Material* PropMaterial() { return Material::Get("WorldProps", MaterialMode::Lit, Color::White()); }
Material* GroundMaterial() { return Grained("WorldGround", 3.0f, 0.12f); }
Material* TrackMaterial() { return Grained("WorldTrack", 1.5f, 0.1f); }
Material* SceneryMaterial() { return Material::Get("WorldScenery", MaterialMode::Lit, Color::White()); }

Material* WaterMaterial() {
    Material* m = Material::Get("WorldWater", MaterialMode::Transparent, Color{1.0f, 1.0f, 1.0f, 0.78f});
    m->texture = "noise";
    m->textureColorA = Color::White();
    m->textureColorB = Color{0.78f, 0.86f, 0.92f, 1.0f};
    m->textureScale = 1.0f / 2.5f;
    return m;
}

}  // namespace world
