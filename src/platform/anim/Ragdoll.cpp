#include "platform/anim/Ragdoll.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/anim/RigBones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace fw {

FW_REFLECT(Ragdoll) {
    d.Field("totalMass", &Ragdoll::totalMass);
    d.Op("Build", &Ragdoll::Build);
    d.Op("SetActive", &Ragdoll::SetActive);
}

namespace {

using anim::Bone;
using anim::kBoneCount;

enum class Shape { Sphere, Box, Capsule };
enum class Link { ConeTwist, Hinge };

/// How one part is made: its share of the mass, its shape and the joint to its parent.
struct PartShape {
    float share;         // of the whole body's mass (normalised over the parts found)
    Shape shape;
    float radius;        // m: capsule and sphere radius, half the box's depth
    float tip;           // m: a part with no child bone reaches this far past its joint
    Link link;
    float swing1, swing2, twist;  // degrees, cone-twist limits
};

// Indexed by Bone. Shares are a grown person's segment weights; limits are a loose body's.
constexpr std::array<PartShape, kBoneCount> kParts = {{
    {0.15f, Shape::Sphere, 0.12f, 0.0f, Link::ConeTwist, 0, 0, 0},        // Pelvis (no joint)
    {0.28f, Shape::Box, 0.09f, 0.0f, Link::ConeTwist, 25, 25, 15},       // Spine
    {0.08f, Shape::Sphere, 0.11f, 0.10f, Link::ConeTwist, 40, 40, 30},   // Head
    {0.03f, Shape::Capsule, 0.05f, 0.0f, Link::ConeTwist, 70, 70, 40},   // LeftUpperArm
    {0.02f, Shape::Capsule, 0.04f, 0.0f, Link::Hinge, 0, 0, 0},          // LeftLowerArm
    {0.006f, Shape::Sphere, 0.045f, 0.05f, Link::ConeTwist, 40, 40, 20}, // LeftHand
    {0.03f, Shape::Capsule, 0.05f, 0.0f, Link::ConeTwist, 70, 70, 40},   // RightUpperArm
    {0.02f, Shape::Capsule, 0.04f, 0.0f, Link::Hinge, 0, 0, 0},          // RightLowerArm
    {0.006f, Shape::Sphere, 0.045f, 0.05f, Link::ConeTwist, 40, 40, 20}, // RightHand
    {0.10f, Shape::Capsule, 0.07f, 0.0f, Link::ConeTwist, 60, 40, 20},   // LeftUpperLeg
    {0.045f, Shape::Capsule, 0.055f, 0.0f, Link::Hinge, 0, 0, 0},        // LeftLowerLeg
    {0.025f, Shape::Sphere, 0.05f, 0.06f, Link::ConeTwist, 30, 30, 15},  // LeftFoot
    {0.10f, Shape::Capsule, 0.07f, 0.0f, Link::ConeTwist, 60, 40, 20},   // RightUpperLeg
    {0.045f, Shape::Capsule, 0.055f, 0.0f, Link::Hinge, 0, 0, 0},        // RightLowerLeg
    {0.025f, Shape::Sphere, 0.05f, 0.06f, Link::ConeTwist, 30, 30, 15},  // RightFoot
}};

constexpr float kMostBend = 140.0f;  // degrees an elbow or a knee folds from straight
constexpr float kChestWidth = 0.26f; // m, narrower than the shoulders so the arms hang clear

/// The bone a part reaches to: the next one down its chain.
int ChildOf(Bone b) {
    switch (b) {
        case Bone::Pelvis: return int(Bone::Spine);
        case Bone::Spine: return int(Bone::Head);
        case Bone::LeftUpperArm: return int(Bone::LeftLowerArm);
        case Bone::LeftLowerArm: return int(Bone::LeftHand);
        case Bone::RightUpperArm: return int(Bone::RightLowerArm);
        case Bone::RightLowerArm: return int(Bone::RightHand);
        case Bone::LeftUpperLeg: return int(Bone::LeftLowerLeg);
        case Bone::LeftLowerLeg: return int(Bone::LeftFoot);
        case Bone::RightUpperLeg: return int(Bone::RightLowerLeg);
        case Bone::RightLowerLeg: return int(Bone::RightFoot);
        default: return -1;
    }
}

bool IsArm(Bone b) { return b >= Bone::LeftUpperArm && b <= Bone::RightHand; }

Transform* FindBelow(Transform& t, const char* name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        if (c->gameObject().name() == name) return c;
        if (Transform* deeper = FindBelow(*c, name)) return deeper;
    }
    return nullptr;
}

Vec3 SafeNormal(Vec3 v, Vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : fallback;
}

/// A unit vector square to `axis`, as near `hint` as can be.
Vec3 Square(Vec3 axis, Vec3 hint) {
    Vec3 s = hint - axis * glm::dot(hint, axis);
    if (glm::length(s) < 1e-3f) s = glm::cross(axis, std::abs(axis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    return glm::normalize(s);
}

/// A collider object under `bone`, its y axis along `dir` and its x axis toward `side` (world).
GameObject* ShapeHolder(Transform& bone, Vec3 worldCentre, Vec3 dir, Vec3 side) {
    GameObject* holder = GameObject::Create("RagdollShape", &bone);
    const Vec3 x = Square(dir, side);
    const Vec3 z = glm::cross(x, dir);
    holder->transform().SetPositionAndRotation(worldCentre, LookRotation(z, dir));
    return holder;
}

}  // namespace

bool Ragdoll::Build() {
    if (built_) return !parts_.empty();
    built_ = true;
    Transform& root = transform();
    std::array<Transform*, kBoneCount> bones{};
    // Each bone is looked for under its parent bone: a figure may carry other objects of
    // those names (targets, props) elsewhere.
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        const Bone b = Bone(i);
        Transform* under = b == Bone::Pelvis ? &root : bones[std::size_t(anim::BoneParent(b))];
        bones[i] = under ? FindBelow(*under, anim::BoneName(b)) : nullptr;
    }
    const Vec3 right = root.right(), up = root.up(), forward = root.forward();

    if (!bones[0]) {
        // No skeleton: the whole figure is one body, seated or standing about its origin.
        auto* body = gameObject().AddComponent<Rigidbody>();
        body->mass = totalMass;
        auto* shape = gameObject().AddComponent<CapsuleCollider>();
        shape->radius = 0.22f;
        shape->height = 1.1f;
        shape->center = {0.0f, 0.3f, 0.0f};
        parts_.push_back(body);
        rest_.push_back({&root, root.localPosition(), root.localRotation()});
        return true;
    }

    // A bone whose parent bone is missing was not looked for: it is left out with its limb.
    float shares = 0.0f;
    for (std::size_t i = 0; i < kBoneCount; ++i)
        if (bones[i]) shares += kParts[i].share;

    std::array<Rigidbody*, kBoneCount> bodies{};
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        Transform* bone = bones[i];
        if (!bone) continue;
        const Bone b = Bone(i);
        const PartShape& part = kParts[i];
        rest_.push_back({bone, bone->localPosition(), bone->localRotation()});

        // The part runs from its joint to its child's, or on past its joint by `tip`.
        const Vec3 from = bone->position();
        const Transform* parentBone = b == Bone::Pelvis ? nullptr : bones[std::size_t(anim::BoneParent(b))];
        const Vec3 incoming = parentBone ? SafeNormal(from - parentBone->position(), up) : up;
        const int child = ChildOf(b);
        Vec3 to = from + incoming * part.tip;
        if (child >= 0 && bones[std::size_t(child)]) to = bones[std::size_t(child)]->position();
        if (b == Bone::LeftFoot || b == Bone::RightFoot) to = from + forward * part.tip;
        const Vec3 dir = SafeNormal(to - from, incoming);
        const float length = glm::length(to - from);

        auto* body = bone->gameObject().AddComponent<Rigidbody>();
        body->mass = totalMass * part.share / shares;
        body->drag = 0.05f;
        body->angularDrag = 0.8f;  // limbs settle instead of swinging on
        body->maxAngularVelocity = 20.0f;
        bodies[i] = body;
        parts_.push_back(body);

        switch (part.shape) {
            case Shape::Sphere: {
                auto* s = bone->gameObject().AddComponent<SphereCollider>();
                s->radius = part.radius;
                s->center = bone->InverseTransformPoint(b == Bone::Pelvis ? from : to);
                break;
            }
            case Shape::Box: {
                GameObject* holder = ShapeHolder(*bone, (from + to) * 0.5f, dir, right);
                auto* s = holder->AddComponent<BoxCollider>();
                s->size = {kChestWidth, std::max(length, 0.1f), 2.0f * part.radius};
                break;
            }
            case Shape::Capsule: {
                // A little short of both joints, so it never reaches into a part beyond them.
                GameObject* holder = ShapeHolder(*bone, (from + to) * 0.5f, dir, right);
                auto* s = holder->AddComponent<CapsuleCollider>();
                s->radius = part.radius;
                s->height = std::max(0.9f * length, 2.0f * part.radius);
                s->direction = 1;
                break;
            }
        }

        if (!parentBone) continue;
        Rigidbody* parentBody = bodies[std::size_t(anim::BoneParent(b))];
        if (part.link == Link::Hinge) {
            // Bends one way only, from its pose now (bent or straight) up to kMostBend.
            const Vec3 bendAxis = glm::cross(incoming, dir);
            Vec3 axis = IsArm(b) ? -right : right;  // straight: elbows fold forward, knees back
            float bend = 0.0f;
            if (glm::length(bendAxis) > 0.05f) {
                axis = glm::normalize(bendAxis);
                bend = vec::Angle(incoming, dir);
            }
            auto* j = bone->gameObject().AddComponent<HingeJoint>();
            j->connectedBody = parentBody;
            j->axis = bone->InverseTransformDirection(axis);
            // The angle grows as the parent turns about the axis, so as the bend lessens.
            j->useLimits = true;
            j->minAngle = bend - kMostBend;
            j->maxAngle = bend;
            joints_.push_back(j);
        } else {
            auto* j = bone->gameObject().AddComponent<ConeTwistJoint>();
            j->connectedBody = parentBody;
            j->axis = bone->InverseTransformDirection(dir);
            j->swingAxis = bone->InverseTransformDirection(Square(dir, right));
            j->swing1Limit = part.swing1;
            j->swing2Limit = part.swing2;
            j->twistLimit = part.twist;
            joints_.push_back(j);
        }
    }
    return true;
}

void Ragdoll::Switch(GameObject& root, bool active) {
    // Active descendants only: a part the template switched off stays as it is.
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>()) {
        body->isKinematic = !active;
        body->useGravity = active;
    }
    for (Collider* collider : root.GetComponentsInChildren<Collider>()) collider->SetEnabled(active);
}

void Ragdoll::SetActive(bool active) {
    Build();
    Switch(gameObject(), active);
    if (!active) {
        for (const Rest& r : rest_) {
            if (r.bone == &transform()) continue;  // the figure's own pose is its owner's to set
            r.bone->SetLocalPosition(r.localPosition);
            r.bone->SetLocalRotation(r.localRotation);
        }
        for (Rigidbody* body : parts_) {
            body->SetVelocity(Vec3(0.0f));
            body->SetAngularVelocity(Vec3(0.0f));
        }
    }
    active_ = active;
}

}  // namespace fw
