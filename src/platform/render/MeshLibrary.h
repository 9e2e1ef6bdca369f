#pragma once
// MeshLibrary: meshes made in code, with normals, uvs (in metres where that reads well) and a
// little ambient occlusion baked into the vertex colours. Triangles wind clockwise seen from
// outside: cross(b - a, c - a) points out.
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace fw::meshes {

/// A box centred on the origin; its lower faces a little darker.
std::shared_ptr<Mesh> Box(Vec3 size, Color color = Color::White());
/// A capped cylinder along y, centred on the origin.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16, Color color = Color::White());
/// A ring around the y axis: `radius` to the middle of the tube, `tubeRadius` thick.
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments = 32, int tubeSegments = 10,
                            Color color = Color::White());
std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 10, Color color = Color::White());
/// A capsule along y: `height` from tip to tip (at least 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 14, Color color = Color::White());
/// A ramp rising along +z from the ground at z = 0 to `height` at z = `length`, centred on x.
/// A darker band runs along its lip so the edge reads from behind.
std::shared_ptr<Mesh> Wedge(float width, float length, float height, Color color = Color::White(),
                            Color stripe = Color{0.55f, 0.55f, 0.55f, 1.0f});
/// A round tube through `points` (at least two), capped at both ends.
std::shared_ptr<Mesh> Tube(const std::vector<Vec3>& points, float radius, int segments = 10,
                           Color color = Color::White());
/// A flat ground plane on y = 0 centred on the origin, facing up; uvs in units of `tile` metres.
std::shared_ptr<Mesh> Plane(float width, float length, float tile = 1.0f, Color color = Color::White());

/// Darkens vertices towards the bottom of the mesh's bounds: cheap contact shading.
void BakeHeightOcclusion(Mesh& mesh, float bottomShade);

}  // namespace fw::meshes
