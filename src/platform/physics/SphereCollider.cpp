/*
 * Builds a sphere's Bullet shape, offset, volume and per-kilogram inertia for one scale, and a key
 * from its unscaled radius and centre.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PaddedShape.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

FW_REFLECT(SphereCollider) { d.Field("radius", &SphereCollider::radius); }

bool SphereCollider::Build(Vec3 scale, ShapeBuild& out) const {
    const Vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps volume and inertia above zero.
    const float r = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
    out.shape = std::make_unique<PaddedShape<btSphereShape>>(r);
    // The scale keeps its sign here, so mirroring the object mirrors the centre.
    out.offset = btTransform(btQuaternion::getIdentity(), bt::ToBt(center * scale));
    out.volume = 4.0f / 3.0f * SIMD_PI * r * r * r;
    const float i = 0.4f * r * r;
    out.unitInertia = btVector3(i, i, i);
    return true;
}

ShapeKey SphereCollider::Key() const { return ShapeKey::Of({radius, center.x, center.y, center.z}); }

}  // namespace fw
