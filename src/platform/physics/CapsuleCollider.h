#pragma once
#include "platform/physics/Collider.h"

namespace fw {

/// A capsule along one local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
    FW_COMPONENT(CapsuleCollider, Collider)

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  ///< 0 = x, 1 = y, 2 = z

    bool Build(Vec3 scale, ShapeBuild& out) const override;
    ShapeKey Key() const override;
};

}  // namespace fw
