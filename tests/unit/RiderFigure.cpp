/*
 * Builds a figure of empty game objects, one per rig bone, under a given root. Offset gives each
 * bone's local position, and BuildFigure walks the bones by index, hanging each on the parent it
 * has already made. The walk therefore relies on the rig numbering every parent before its
 * children.
 */
#include "RiderFigure.h"

#include "platform/anim/RigBones.h"
#include "platform/core/Transform.h"

namespace rider_test {

using fw::anim::Bone;

namespace {

/// Where each bone sits on its parent (m): hips on the pelvis, shoulders on the spine.
fw::Vec3 Offset(Bone b) {
    switch (b) {
        case Bone::Pelvis: return {0.0f, 0.0f, 0.0f};
        case Bone::Spine: return {0.0f, 0.12f, 0.0f};
        case Bone::Head: return {0.0f, 0.45f, 0.02f};
        case Bone::LeftUpperArm: return {-0.2f, 0.4f, 0.0f};
        case Bone::RightUpperArm: return {0.2f, 0.4f, 0.0f};
        case Bone::LeftLowerArm:
        case Bone::RightLowerArm: return {0.0f, -0.28f, 0.04f};
        case Bone::LeftHand:
        case Bone::RightHand: return {0.0f, -0.12f, 0.22f};
        case Bone::LeftUpperLeg: return {-0.1f, -0.06f, 0.0f};
        case Bone::RightUpperLeg: return {0.1f, -0.06f, 0.0f};
        case Bone::LeftLowerLeg:
        case Bone::RightLowerLeg: return {0.0f, -0.42f, 0.08f};
        case Bone::LeftFoot:
        case Bone::RightFoot: return {0.0f, -0.42f, -0.08f};
    }
    return {};
}

}  // namespace

fw::GameObject* BuildFigure(fw::Transform* root) {
    fw::GameObject* made[fw::anim::kBoneCount] = {};
    for (std::size_t i = 0; i < fw::anim::kBoneCount; ++i) {
        const Bone b = Bone(i);
        // A parent numbered after its child would still be null here and be dereferenced.
        fw::Transform* parent = b == Bone::Pelvis ? root : &made[std::size_t(fw::anim::BoneParent(b))]->transform();
        made[i] = fw::GameObject::Create(fw::anim::BoneName(b), parent);
        made[i]->transform().SetLocalPosition(Offset(b));
    }
    // Index 0 is the pelvis; the rig's numbering has to keep it first.
    return made[0];
}

}  // namespace rider_test
