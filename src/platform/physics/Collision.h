#pragma once
// What a collision callback receives, always from the receiver's side: everything here
// describes the other collider, its body and the contact as the receiver feels it.
#include <vector>

#include "platform/math/Types.h"

namespace fw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  ///< unit, pointing from the other collider toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  ///< negative while the two overlap
};

class Collision {
public:
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< its body, null for a static collider
    Transform* transform = nullptr;    ///< its body's transform, else the collider's
    /// Velocity of the other side minus this side's at the first contact, just before the
    /// sub-step in which they met (so an object landing on the ground sees an upward value).
    Vec3 relativeVelocity{0.0f};
    /// Total impulse (N s) the contact gave the receiver during the step in which they met.
    Vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;  ///< from the latest sub-step of that step
};

}  // namespace fw
