#include "platform/physics/BoxCollider.h"

// Compiling btBoxShape's virtuals here (for the padded box) trips a false alarm inside
// btBoxShape::getPlane, which Bullet never reaches for our boxes.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/core/Reflect.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PaddedShape.h"
#include "platform/physics/ShapeBuild.h"

namespace fw {

FW_REFLECT(BoxCollider) { d.Field("size", &BoxCollider::size); }

bool BoxCollider::Build(Vec3 scale, ShapeBuild& out) const {
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
    out.shape = std::make_unique<PaddedShape<btBoxShape>>(bt::ToBt(half));
    out.offset = btTransform(btQuaternion::getIdentity(), bt::ToBt(center * scale));
    out.volume = 8.0f * half.x * half.y * half.z;
    const Vec3 h2 = half * half;
    out.unitInertia = btVector3((h2.y + h2.z) / 3.0f, (h2.x + h2.z) / 3.0f, (h2.x + h2.y) / 3.0f);
    return true;
}

ShapeKey BoxCollider::Key() const { return ShapeKey::Of({size.x, size.y, size.z, center.x, center.y, center.z}); }

}  // namespace fw
