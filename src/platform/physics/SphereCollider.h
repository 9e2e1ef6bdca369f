#pragma once
#include "platform/physics/Collider.h"

namespace fw {

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
    FW_COMPONENT(SphereCollider, Collider)

    float radius = 0.5f;

    bool Build(Vec3 scale, ShapeBuild& out) const override;
    ShapeKey Key() const override;
    bool ShapeFields(const void*& at, size_t& n) const override {
        at = &radius;
        n = sizeof(radius);
        return true;
    }
};

}  // namespace fw
