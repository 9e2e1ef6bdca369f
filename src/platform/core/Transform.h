#pragma once
// Transform: position, rotation and scale of an object relative to its parent, and its place
// in the hierarchy. Angles at this interface are Euler degrees in the game's convention.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {

enum class Space { Self, World };

class Transform : public Component {
    FW_COMPONENT(Transform, Component)

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p, Moved(); }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s, Moved(); }
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    Vec3 lossyScale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    /// Goes up whenever the world pose may have changed (here or above): a reader that keeps
    /// the count it saw knows without comparing poses that nothing moved.
    unsigned poseChanges() const { return poseChanges_; }
    /// The count itself, for a reader that checks many transforms a step to keep and fetch early.
    const unsigned& poseChangeCounter() const { return poseChanges_; }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;       ///< rotation only
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;          ///< rotation and scale

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const;
    /// Moves under a new parent (null: the scene root), keeping the world pose or the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  ///< null when out of range
    Transform* Find(const std::string& name) const;  ///< a direct child, or a "a/b" path below
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform& root() const;
    bool IsChildOf(const Transform& other) const;

private:
    /// The local pose or the parent changed: this world pose and those below are stale. A stale
    /// transform's children are always stale too (the matrix and the rotation each), so the walk
    /// stops at the first one with both stale.
    void Moved() {
        if (!worldStale_)
            MarkSubtreeStale();
        else if (!rotationStale_)
            MarkRotationsStale();
    }
    void MarkSubtreeStale();
    /// Below a stale matrix only rotations worked out alone can still be fresh.
    void MarkRotationsStale();
    /// The world pose, worked out again only after a change here or above.
    void Refresh() const;
    /// The world rotation alone: a chain of rotations read and set (the IK's) needs no matrices.
    void RefreshRotation() const;
    const glm::mat4& World() const {
        if (worldStale_) Refresh();
        return world_;
    }
    const Quat& WorldRotation() const {
        if (rotationStale_) RefreshRotation();
        return worldRotation_;
    }

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};          // local to world
    mutable glm::mat4 worldInverse_{1.0f};   // world to local, valid unless inverseStale_
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldStale_ = true;
    mutable bool rotationStale_ = true;      // worldRotation_ stale; never fresher than the parent's
    mutable bool inverseStale_ = true;
    unsigned poseChanges_ = 1;
};

}  // namespace fw
