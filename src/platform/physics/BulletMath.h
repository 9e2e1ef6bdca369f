#pragma once
// Between the game's vectors and Bullet's: the same numbers, float for float, in the same axes.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Types.h"

namespace fw::bt {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Quat RotationOf(const btTransform& t) { return glm::normalize(FromBt(t.getRotation())); }

}  // namespace fw::bt
