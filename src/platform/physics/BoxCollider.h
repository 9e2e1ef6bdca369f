#pragma once
#include "platform/physics/Collider.h"

namespace fw {

class BoxCollider : public Collider {
    FW_COMPONENT(BoxCollider, Collider)

    Vec3 size{1.0f};  ///< full edge lengths, in the object's local space

    bool Build(Vec3 scale, ShapeBuild& out) const override;
    ShapeKey Key() const override;
    bool ShapeFields(const void*& at, size_t& n) const override {
        at = &size;
        n = sizeof(size);
        return true;
    }
};

}  // namespace fw
