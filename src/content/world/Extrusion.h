#pragma once
// A solid made by sweeping a closed cross-section along a row of frames: the shape of every road,
// berm, ramp, half-pipe and wall. It gives the drawn mesh and the collider's triangles from the
// same points, so what a rider sees is what the wheels meet.
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/math/Types.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/render/Mesh.h"

namespace world {

/// Where one cross-section stands: its x axis along `right`, its y axis along `up`.
struct Frame {
    fw::Vec3 origin{0.0f};
    fw::Vec3 right{1.0f, 0.0f, 0.0f};
    fw::Vec3 up{0.0f, 1.0f, 0.0f};
};

/// The closed outline (either winding) of the section at each frame; every section has as many
/// points. `colour(edge, segment)` colours the face from point `edge` to the next between frame
/// `segment` and the one after; the end caps take the colour of edge 0 of the first segment.
struct Sweep {
    std::vector<Frame> frames;
    std::vector<std::vector<fw::Vec2>> sections;
    std::function<fw::Color(size_t edge, size_t segment)> colour;
    bool capStart = true;
    bool capEnd = true;
};

/// Appends the sweep's faces to `look` (flat shaded) and its triangles to `solid`.
void Extrude(const Sweep& sweep, fw::Mesh& look, fw::TriangleMesh& solid);

/// Triangles of a simple polygon (ear clipping), as index triples into `outline`.
std::vector<uint32_t> Triangulate(const std::vector<fw::Vec2>& outline);

}  // namespace world
