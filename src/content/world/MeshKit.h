#pragma once
// Low-poly pieces for the world's look, appended into one mesh with baked vertex colours, and a
// batch that gathers everything static into one mesh per material: a busy world draws in a
// handful of calls.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace fw {
class GameObject;
class Material;
}  // namespace fw

namespace world {

using fw::Color;
using fw::Mesh;
using fw::Vec3;

/// A flat-shaded triangle (each face its own vertices) facing along cross(b - a, c - a).
void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Color color);
/// A flat quad a b c d going round its face.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
/// A box of `size` centred on the origin of `m`; the bottom face is left out unless asked for
/// (nothing standing on the ground shows it).
void AddBox(Mesh& mesh, const glm::mat4& m, Vec3 size, Color color, bool bottom = false);
/// A frustum along y from `bottom` to `top` radius over `height`, `sides` faces, base at y = 0.
void AddFrustum(Mesh& mesh, const glm::mat4& m, float bottom, float top, float height, int sides, Color color,
                bool capped = true);
/// A lump (an icosahedron pushed about by `jitter`, 0 to 0.4): faceted for rocks, or `smooth`
/// on shared corners for crowns, bushes and clouds.
void AddLump(Mesh& mesh, const glm::mat4& m, Vec3 radii, float jitter, unsigned seed, Color color, bool smooth = false);

/// Colour helpers for the palette.
Color Shade(Color c, float factor);
Color Mix(Color a, Color b, float t);

/// A small fast hash to vary props without a random generator's state: 0 to 1.
float Hash01(unsigned seed);

/// Static geometry gathered per material and shadow flag, handed out as one object each.
class MeshBatch {
public:
    /// The mesh that gathers for (material, castShadows, drawOrder), to append to in place;
    /// backdrops take a higher draw order (see MeshRenderer::drawOrder).
    Mesh& Target(fw::Material* material, bool castShadows = true, int drawOrder = 0);
    /// The mesh that gathers small things near `at`, in tiles of the ground drawn only within
    /// `drawDistance` m of the camera (see MeshRenderer::drawDistance).
    Mesh& Near(fw::Material* material, bool castShadows, Vec3 at, float drawDistance);
    /// One child of `parent` per gathered mesh, named `name` and the material's name.
    void Emit(fw::GameObject* parent, const char* name);
    /// Triangles gathered so far.
    size_t triangles() const;

private:
    // material, shadows, draw order, tile x and z (kWhole for none), draw distance (0: always)
    using Key = std::tuple<fw::Material*, bool, int, int, int, float>;
    static constexpr int kWhole = -1000000;
    std::map<Key, std::shared_ptr<Mesh>> meshes_;
};

}  // namespace world
