#pragma once
// Collider: the shape an object has for the physics. Colliders under a Rigidbody (on its object,
// or on descendants without a Rigidbody of their own) move with that body; the rest are static.
// A trigger collider reports overlaps instead of pushing back. A disabled collider, or one on
// an inactive object, takes no part in anything.
//
// Fields are read at the next physics step: set them any time. A collider added or enabled
// since the last step is there for queries at once. Moving a collider's object under another
// body takes effect when the collider is next enabled.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

class btCollisionObject;

namespace fw {

class PhysicsWorld;
class Rigidbody;
struct ShapeBuild;

/// What a collider's shape was built from, to notice when a field changes.
/// Compared bit for bit: every static collider is checked each step, and a field that went
/// from 0 to -0 costs one needless rebuild, while a NaN one no longer rebuilds every step.
struct ShapeKey {
    float values[8] = {};
    const void* data = nullptr;
    size_t size = 0;
    bool operator==(const ShapeKey& o) const { return std::memcmp(this, &o, sizeof(ShapeKey)) == 0; }

    static ShapeKey Of(std::initializer_list<float> values, const void* data = nullptr, size_t size = 0) {
        ShapeKey k;
        std::memcpy(k.values, values.begin(), std::min<size_t>(values.size(), 8) * sizeof(float));
        k.data = data;
        k.size = size;
        return k;
    }
};
static_assert(sizeof(ShapeKey) == 8 * sizeof(float) + sizeof(void*) + sizeof(size_t), "no padding to compare");

class Collider : public Behaviour {
    FW_COMPONENT(Collider, Behaviour)

    bool isTrigger = false;
    Vec3 center{0.0f};       ///< in the object's local (scaled) space
    float friction = 0.6f;   ///< a contact uses the average of its two colliders'
    float bounciness = 0.0f; ///< likewise averaged
    /// A trigger on a body: false when it only has to meet other triggers and bodies, so it is
    /// never paired with the static solids (ground, track) it would only be tested against.
    bool meetsStaticSolids = true;

    Collider();
    ~Collider() override;

    /// The nearest Rigidbody on this object or an ancestor, whether or not it is simulated
    /// (one already destroyed does not count).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The world box around the shape that the fields and the Transform describe now, whether
    /// or not the collider is in the world; false when they describe no usable shape.
    bool WorldBounds(Vec3& lo, Vec3& hi) const;

    // Engine-internal.
    enum class Placement { None, Static, StaticTrigger, BodyChild, BodyTrigger };
    /// Builds the Bullet shape for this collider at `scale` (the object's lossy scale); false
    /// when the fields describe no usable shape.
    virtual bool Build(Vec3 scale, ShapeBuild& out) const = 0;
    virtual ShapeKey Key() const = 0;
    /// The fields besides `center` that Key() is made from, when they lie together in the
    /// collider (at most 16 bytes): compared in place, bit for bit, instead of building a key.
    virtual bool ShapeFields(const void*& at, size_t& size) const { return (void)at, (void)size, false; }
    /// Static triangle meshes and height fields cannot move with a body.
    virtual bool CanMove() const { return true; }
    uint32_t serial() const { return serial_; }
    Placement placement() const { return placement_; }
    /// The body this collider is part of (a child shape or a following trigger), else null.
    Rigidbody* body() const { return body_; }
    bool inWorld() const { return placement_ != Placement::None; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void Place(PhysicsWorld& w);
    void Unplace(PhysicsWorld& w);
    bool MakeObject(PhysicsWorld& w, bool trigger, int group);
    int MaskFor(int group) const;
    void DropObject(PhysicsWorld& w);
    /// Static and static-trigger colliders: follow the Transform, rebuild on field changes.
    void SyncStatic(PhysicsWorld& w);
    /// A body's trigger: its pose relative to the body, checked once per step.
    void SyncBodyTrigger(PhysicsWorld& w);
    /// A body's trigger: placed where the body is now (every sub-step).
    void FollowBody();

    uint32_t serial_ = 0;
    bool registered_ = false;
    Placement placement_ = Placement::None;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<ShapeBuild> build_;
    ShapeKey builtKey_;
    int builtMask_ = 0;  // the broadphase mask the object was added with
    Vec3 builtScale_{1.0f};
    glm::mat4 seenMatrix_{1.0f};  // static: world matrix; body trigger: matrix relative to the body
    const Transform* pose_ = nullptr;  // static: its object's, read without the hop through it
    unsigned seenPoseChanges_ = 0;  // static: the transform's change count at seenMatrix_; 0 never matches
    Vec3 followPosition_{0.0f};   // body trigger: pose in the body's object frame
    Quat followRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool warned_ = false;
};

}  // namespace fw
