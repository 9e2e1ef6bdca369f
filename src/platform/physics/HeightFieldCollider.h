#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace fw {

/// Static ground from a grid of heights. Sample (i, j), i < width, j < depth, is
/// heights[j * width + i] and sits at local (i * cellSize, height, j * cellSize) + center;
/// each cell is split into two triangles along the diagonal from sample (i + 1, j) to (i, j + 1).
/// The heights are copied when the shape is built: after editing them in place, call Rebuild().
class HeightFieldCollider : public Collider {
    FW_COMPONENT(HeightFieldCollider, Collider)

    int width = 0;  ///< samples along x
    int depth = 0;  ///< samples along z
    float cellSize = 1.0f;
    std::vector<float> heights;

    /// Rebuilds the shape at the next physics step.
    void Rebuild() { ++edits_; }

    bool Build(Vec3 scale, ShapeBuild& out) const override;
    ShapeKey Key() const override;
    bool CanMove() const override { return false; }

private:
    int edits_ = 0;
};

}  // namespace fw
