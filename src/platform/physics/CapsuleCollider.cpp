/*
 * Builds a Bullet capsule from a radius, an end-to-end height and an axis, with the volume and the
 * inertia for unit mass worked out in closed form.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PaddedShape.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

FW_REFLECT(CapsuleCollider) {
    d.Field("radius", &CapsuleCollider::radius);
    d.Field("height", &CapsuleCollider::height);
    d.Field("direction", &CapsuleCollider::direction);
}

bool CapsuleCollider::Build(Vec3 scale, ShapeBuild& out) const {
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 s = glm::abs(scale);
    // The cross-section has to stay round, so the larger cross-axis scale wins: radius 0.5 along y
    // under scale (1, 1, 3) becomes 1.5.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius) * across, 1e-4f);
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1. A height
    // under twice the radius leaves 0, which is a ball.
    const float cylinder = std::max(0.0f, std::abs(height) * s[axis] - 2.0f * r);
    switch (axis) {
        case 0: out.shape = std::make_unique<PaddedShape<btCapsuleShapeX>>(r, cylinder); break;
        case 1: out.shape = std::make_unique<PaddedShape<btCapsuleShape>>(r, cylinder); break;
        default: out.shape = std::make_unique<PaddedShape<btCapsuleShapeZ>>(r, cylinder); break;
    }
    out.offset = btTransform(btQuaternion::getIdentity(), bt::ToBt(center * scale));
    // A cylinder and two half balls.
    const float vCylinder = SIMD_PI * r * r * cylinder;
    const float vCap = 2.0f / 3.0f * SIMD_PI * r * r * r;
    out.volume = vCylinder + 2.0f * vCap;
    const float mc = vCylinder / out.volume, mh = vCap / out.volume;
    const float along = mc * r * r / 2.0f + 2.0f * mh * 0.4f * r * r;
    // A half ball's centre of mass lies 3r/8 beyond the cylinder's end; shifting its inertia to
    // the capsule's middle gives the last two terms.
    const float perpendicular = mc * (cylinder * cylinder / 12.0f + r * r / 4.0f) +
                                2.0f * mh * (0.4f * r * r + cylinder * cylinder / 4.0f + 3.0f * cylinder * r / 8.0f);
    btVector3 inertia(perpendicular, perpendicular, perpendicular);
    inertia[axis] = along;
    out.unitInertia = inertia;
    return true;
}

ShapeKey CapsuleCollider::Key() const {
    return ShapeKey::Of({radius, height, float(direction), center.x, center.y, center.z});
}

}  // namespace fw
