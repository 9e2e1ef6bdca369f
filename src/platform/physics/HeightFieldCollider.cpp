/*
 * Builds a Bullet heightfield from the grid of heights and a key from the same inputs. The Bullet
 * shape only points at its samples, so Build makes a private copy and hands it over in the same
 * ShapeBuild as the shape.
 */
#include "platform/physics/HeightFieldCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

FW_REFLECT(HeightFieldCollider) {
    d.Field("width", &HeightFieldCollider::width);
    d.Field("depth", &HeightFieldCollider::depth);
    d.Field("cellSize", &HeightFieldCollider::cellSize);
}

bool HeightFieldCollider::Build(Vec3 scale, ShapeBuild& out) const {
    if (width < 2 || depth < 2 || !(cellSize > 0.0f) || heights.size() < size_t(width) * size_t(depth)) return false;
    auto copy = std::make_shared<std::vector<float>>(heights.begin(), heights.begin() + size_t(width) * size_t(depth));
    const auto [lo, hi] = std::minmax_element(copy->begin(), copy->end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(width, depth, copy->data(), *lo, *hi, 1, false);
    const Vec3 s = glm::abs(scale);
    shape->setLocalScaling(btVector3(cellSize * s.x, s.y, cellSize * s.z));
    // Bullet centres the grid on its bounds; ours starts at sample (0, 0).
    const Vec3 middle(0.5f * float(width - 1) * cellSize, 0.5f * (*lo + *hi), 0.5f * float(depth - 1) * cellSize);
    // With width 3 and cellSize 2, middle.x is 0.5 * 2 * 2 = 2, which puts sample 0 back at
    // center.x.
    out.offset = btTransform(btQuaternion::getIdentity(), bt::ToBt((center + middle) * s));
    out.shape = std::move(shape);
    out.data = std::move(copy);
    return true;
}

ShapeKey HeightFieldCollider::Key() const {
    // An edit in place can leave the pointer and size of heights unchanged; edits_ is what makes
    // the key differ then.
    return ShapeKey::Of({float(width), float(depth), cellSize, center.x, center.y, center.z, float(edits_)},
                        heights.data(), heights.size());
}

}  // namespace fw
