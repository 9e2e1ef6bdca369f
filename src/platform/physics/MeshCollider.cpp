/*
 * Wraps a shared triangle mesh for Bullet in layers: an index and vertex view, a bounding tree
 * over it, and a scaled shape around the tree. No layer owns the one below, so Build hands all of
 * them, with a reference to the mesh, to ShapeBuild.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

FW_REFLECT(MeshCollider) {}

bool MeshCollider::Build(Vec3 scale, ShapeBuild& out) const {
    if (!mesh || mesh->vertices.empty() || mesh->indices.size() < 3 || mesh->indices.size() % 3) return false;
    // Bullet does not check indices, so one past the end would make it read outside the vertex
    // array.
    for (uint32_t i : mesh->indices)
        if (i >= mesh->vertices.size()) return false;
    // The casts below hand our arrays to Bullet as they are, which needs tightly packed vertices
    // of btScalar and indices the size of int.
    static_assert(sizeof(Vec3) == 3 * sizeof(btScalar) && sizeof(uint32_t) == sizeof(int));
    // Bullet reads the shared mesh in place, and never writes to it.
    auto triangles = std::make_unique<btTriangleIndexVertexArray>(
        int(mesh->indices.size() / 3), const_cast<int*>(reinterpret_cast<const int*>(mesh->indices.data())),
        int(3 * sizeof(uint32_t)), int(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x),
        int(sizeof(Vec3)));
    auto tree = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), bt::ToBt(glm::abs(scale)));
    out.inner = std::move(tree);
    out.mesh = std::move(triangles);
    out.data = mesh;
    out.offset = btTransform(btQuaternion::getIdentity(), bt::ToBt(center * scale));
    return true;
}

ShapeKey MeshCollider::Key() const { return ShapeKey::Of({center.x, center.y, center.z}, mesh.get()); }

}  // namespace fw
