#pragma once
// A convex shape whose bounds reach a contact margin further than the shape. A compound drops
// a child's contacts as soon as the child's bounds stop overlapping the other object, so
// without this a body resting on something would lose the contact on every tiny hop.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace fw {

/// What every padded shape also is, to find the shape's own bounds again.
struct Padded {
    virtual ~Padded() = default;
};

template <typename Shape>
class PaddedShape : public Shape, public Padded {
public:
    using Shape::Shape;
    void getAabb(const btTransform& t, btVector3& min, btVector3& max) const override {
        Shape::getAabb(t, min, max);
        const btVector3 pad(PhysicsWorld::kContactMargin, PhysicsWorld::kContactMargin, PhysicsWorld::kContactMargin);
        min -= pad;
        max += pad;
    }
};

}  // namespace fw
