#pragma once
// A collider's Bullet shape as built for one scale, with everything the shape points into.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace fw {

struct ShapeBuild {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> inner;        ///< a scaled mesh's unscaled tree
    std::unique_ptr<btStridingMeshInterface> mesh;  ///< the triangles that tree reads
    std::shared_ptr<const void> data;               ///< vertices or heights the shape reads in place
    btTransform offset = btTransform::getIdentity();  ///< shape frame in the object's (unscaled) frame
    float volume = 0.0f;
    btVector3 unitInertia{0.0f, 0.0f, 0.0f};  ///< principal inertia per kilogram, in the shape frame
};

}  // namespace fw
