#pragma once
// Ragdoll: the physical body of a jointed figure (the bones of RigBones.h under this object).
// Build() gives every bone found a rigid body, a collider (capsules along the limbs, a sphere
// for the pelvis and head, a box for the chest) and a joint to its parent bone with limits:
// hinges at the elbows and knees, cone-twist joints at the spine, neck, shoulders and hips.
// A figure without bones gets one body for the whole of it, so it still falls in one piece.
//
// Switch(root, active) is the on / off switch for any figure: every rigid body on the object and
// its active descendants is kinematic while off and falls under gravity while on, and their
// colliders are enabled only while on. Switched off, a Ragdoll puts its bones back where they
// were when it was built, for the animator to pose them again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {

class GameObject;
class Joint;
class Rigidbody;

class Ragdoll : public Behaviour {
    FW_COMPONENT(Ragdoll, Behaviour)

    float totalMass = 70.0f;  ///< kg, shared among the parts as a body's weight is

    /// Makes the parts (once; later calls do nothing); false when none could be made.
    bool Build();
    bool built() const { return built_; }
    /// On: the parts fall and collide. Off: inert, the bones back in their built pose.
    void SetActive(bool active);
    bool active() const { return active_; }

    /// The simulated parts, parents before their children.
    const std::vector<Rigidbody*>& parts() const { return parts_; }
    const std::vector<Joint*>& joints() const { return joints_; }

    /// The switch on any figure, Ragdoll or not (see the top of this file).
    static void Switch(GameObject& root, bool active);

private:
    struct Rest {
        Transform* bone = nullptr;
        Vec3 localPosition{0.0f};
        Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    bool built_ = false;
    bool active_ = false;
    std::vector<Rigidbody*> parts_;
    std::vector<Joint*> joints_;
    std::vector<Rest> rest_;
};

}  // namespace fw
