#pragma once
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

namespace fw {

/// A static triangle mesh in the object's local space, scaled by its lossy scale. Triangles
/// collide from both sides. It never moves with a body (a warning says so once).
class MeshCollider : public Collider {
    FW_COMPONENT(MeshCollider, Collider)

    /// Shared, and read in place: replace the pointer rather than editing the mesh it holds.
    std::shared_ptr<const TriangleMesh> mesh;

    bool Build(Vec3 scale, ShapeBuild& out) const override;
    ShapeKey Key() const override;
    bool ShapeFields(const void*& at, size_t& n) const override {
        at = &mesh;
        n = sizeof(mesh);
        return true;
    }
    bool CanMove() const override { return false; }
};

}  // namespace fw
