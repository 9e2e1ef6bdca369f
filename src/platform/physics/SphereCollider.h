#pragma once
#include "platform/physics/Collider.h"

namespace fw {

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
    FW_COMPONENT(SphereCollider, Collider)

    float radius = 0.5f;

    bool Build(Vec3 scale, ShapeBuild& out) const override;
    ShapeKey Key() const override;
};

}  // namespace fw
