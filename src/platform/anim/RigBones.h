#pragma once
// The bones of a jointed figure: their names, each bone's parent, in an order where a parent
// always comes before its children. A bone is a scene object at its joint; the figure's root
// object (the one with the Animator) is the parent of the first bone.
#include <array>
#include <cstddef>

namespace fw::anim {

enum class Bone {
    Pelvis,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};

inline constexpr std::size_t kBoneCount = 15;

/// The bone's scene object name.
constexpr const char* BoneName(Bone b) {
    constexpr std::array<const char*, kBoneCount> names = {
        "Pelvis",       "Spine",        "Head",          "LeftUpperArm",  "LeftLowerArm",
        "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg",
        "LeftLowerLeg", "LeftFoot",     "RightUpperLeg", "RightLowerLeg", "RightFoot"};
    return names[static_cast<std::size_t>(b)];
}

/// The bone it hangs from; the pelvis hangs from the figure's root and answers itself.
constexpr Bone BoneParent(Bone b) {
    switch (b) {
        case Bone::Pelvis: return Bone::Pelvis;
        case Bone::Spine: return Bone::Pelvis;
        case Bone::Head: return Bone::Spine;
        case Bone::LeftUpperArm: return Bone::Spine;
        case Bone::LeftLowerArm: return Bone::LeftUpperArm;
        case Bone::LeftHand: return Bone::LeftLowerArm;
        case Bone::RightUpperArm: return Bone::Spine;
        case Bone::RightLowerArm: return Bone::RightUpperArm;
        case Bone::RightHand: return Bone::RightLowerArm;
        case Bone::LeftUpperLeg: return Bone::Pelvis;
        case Bone::LeftLowerLeg: return Bone::LeftUpperLeg;
        case Bone::LeftFoot: return Bone::LeftLowerLeg;
        case Bone::RightUpperLeg: return Bone::Pelvis;
        case Bone::RightLowerLeg: return Bone::RightUpperLeg;
        case Bone::RightFoot: return Bone::RightLowerLeg;
    }
    return Bone::Pelvis;
}

}  // namespace fw::anim
