#pragma once
// Triangles for a static mesh collider: vertices, and three indices per triangle.
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

namespace fw {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace fw
