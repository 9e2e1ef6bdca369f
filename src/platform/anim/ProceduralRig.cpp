#include "platform/anim/ProceduralRig.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TwoBoneIK.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/math/Rotation.h"

namespace fw {

FW_REFLECT(ProceduralRig) {
    d.Property("pedalWeight", [](const ProceduralRig& r) { return Value(r.pedalWeight()); }, nullptr);
    d.Property("airWeight", [](const ProceduralRig& r) { return Value(r.airWeight()); }, nullptr);
    d.Property("backwardWeight", [](const ProceduralRig& r) { return Value(r.backwardWeight()); }, nullptr);
    d.Property("lean", [](const ProceduralRig& r) { return Value(r.lean()); }, nullptr);
}

using anim::Bone;

namespace {

constexpr float kTwoPi = 6.2831853f;
// Crank turns per second per unit of "speed": the bicycle's crank turns speed / 5 degrees a
// frame at 60 frames a second, so the legs keep its cadence.
constexpr float kTurnsPerSpeed = 1.0f / 30.0f;
// Below this speed the legs rest on the pedals; above the second the rider stops pedalling and
// rolls, too fast for the gear.
constexpr float kPedalFrom = 2.0f, kPedalFull = 8.0f, kCoastAbove = 90.0f;

struct Chain {
    Bone upper, lower, end;
};

Chain LimbChain(AvatarIKGoal limb) {
    switch (limb) {
        case AvatarIKGoal::LeftFoot: return {Bone::LeftUpperLeg, Bone::LeftLowerLeg, Bone::LeftFoot};
        case AvatarIKGoal::RightFoot: return {Bone::RightUpperLeg, Bone::RightLowerLeg, Bone::RightFoot};
        case AvatarIKGoal::LeftHand: return {Bone::LeftUpperArm, Bone::LeftLowerArm, Bone::LeftHand};
        case AvatarIKGoal::RightHand: return {Bone::RightUpperArm, Bone::RightLowerArm, Bone::RightHand};
    }
    return {Bone::LeftUpperLeg, Bone::LeftLowerLeg, Bone::LeftFoot};
}

bool IsLeft(AvatarIKGoal limb) { return limb == AvatarIKGoal::LeftFoot || limb == AvatarIKGoal::LeftHand; }
bool IsFoot(AvatarIKGoal limb) { return limb == AvatarIKGoal::LeftFoot || limb == AvatarIKGoal::RightFoot; }

// Eases `w` toward `target` with time constant `tau`: smooth, never overshooting, frame-rate free.
float Ease(float w, float target, float dt, float tau) {
    if (!(dt > 0.0f)) return w;
    if (!(tau > 0.0f)) return target;
    return w + (target - w) * (1.0f - std::exp(-dt / tau));
}

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace

ProceduralRig* ProceduralRig::Build(GameObject& root, const anim::RigProportions& s) {
    auto* rig = root.AddComponent<ProceduralRig>();
    rig->sizes_ = s;
    auto make = [&](Bone b, Vec3 at) {
        const Bone parent = anim::BoneParent(b);
        Transform* up = b == Bone::Pelvis ? &root.transform() : rig->bone(parent);
        GameObject* g = GameObject::Create(anim::BoneName(b), up);
        g->transform().SetLocalPosition(at);
        rig->bones_[static_cast<size_t>(b)] = &g->transform();
    };
    make(Bone::Pelvis, {0.0f, s.hipHeight, 0.0f});
    make(Bone::Spine, {0.0f, s.spineBase, 0.0f});
    make(Bone::Head, {0.0f, s.spine + s.neck, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        make(left ? Bone::LeftUpperArm : Bone::RightUpperArm, {side * s.shoulderHalfWidth, s.spine, 0.0f});
        make(left ? Bone::LeftLowerArm : Bone::RightLowerArm, {0.0f, -s.upperArm, 0.0f});
        make(left ? Bone::LeftHand : Bone::RightHand, {0.0f, -s.forearm, 0.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        make(left ? Bone::LeftUpperLeg : Bone::RightUpperLeg, {side * s.hipHalfWidth, 0.0f, 0.0f});
        make(left ? Bone::LeftLowerLeg : Bone::RightLowerLeg, {0.0f, -s.thigh, 0.0f});
        make(left ? Bone::LeftFoot : Bone::RightFoot, {0.0f, -s.shin, 0.0f});
    }
    rig->CaptureBindPose();
    return rig;
}

void ProceduralRig::CaptureBindPose() {
    for (size_t i = 0; i < anim::kBoneCount; ++i)
        if (Transform* t = bones_[i].Get()) bind_[i] = {t->localPosition(), t->localRotation()};
}

Vec3 ProceduralRig::BendHint(AvatarIKGoal limb) const {
    // Knees forward (a touch outward), elbows out, back and down, as a rider holds them.
    const Transform& r = transform();
    const float side = IsLeft(limb) ? -1.0f : 1.0f;
    const Transform* mid = bone(LimbChain(limb).lower);
    const Vec3 at = mid ? mid->position() : r.position();
    if (IsFoot(limb)) return at + r.forward() * 0.5f + r.right() * (side * 0.08f);
    return at + r.right() * (side * 0.4f) - r.forward() * 0.15f - r.up() * 0.25f;
}

void ProceduralRig::Reach(AvatarIKGoal limb, Vec3 position, const Quat* rotation, float weight, float rotationWeight) {
    const Chain c = LimbChain(limb);
    Transform* upper = bone(c.upper);
    Transform* lower = bone(c.lower);
    Transform* end = bone(c.end);
    if (!upper || !lower || !end) return;
    if (weight > 0.0f && Finite(position)) {
        const anim::TwoBoneTurns turns =
            anim::SolveTwoBone(upper->position(), lower->position(), end->position(), position, BendHint(limb), weight);
        upper->SetRotation(turns.upper * upper->rotation());
        lower->SetRotation(turns.lower * lower->rotation());
    }
    if (rotation && rotationWeight > 0.0f && Finite(*rotation))
        end->SetRotation(Slerp(end->rotation(), *rotation, rotationWeight));
}

void ProceduralRig::ApplyIK(const Animator& animator) {
    for (AvatarIKGoal limb : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                              AvatarIKGoal::RightHand}) {
        const float w = animator.GetIKPositionWeight(limb);
        const float rw = animator.GetIKRotationWeight(limb);
        if (w <= 0.0f && rw <= 0.0f) continue;
        const Quat goal = animator.GetIKRotation(limb);
        Reach(limb, animator.GetIKPosition(limb), &goal, w, rw);
    }
}

void ProceduralRig::Animate(Animator& animator, float dt) {
    if (idsFrom_ != &animator) {
        idsFrom_ = &animator;
        speedId_ = animator.ParameterId("speed", AnimatorParameterType::Float);
        rightId_ = animator.ParameterId("right", AnimatorParameterType::Float);
        groundedId_ = animator.ParameterId("grounded", AnimatorParameterType::Bool);
    }
    float speed = animator.GetFloat(speedId_);
    float right = animator.GetFloat(rightId_);
    if (!std::isfinite(speed)) speed = 0.0f;
    if (!std::isfinite(right)) right = 0.0f;
    right = std::clamp(right, -1.0f, 1.0f);
    const bool grounded = !groundedId_ || animator.GetBool(groundedId_);
    const float pace = std::abs(speed);

    // The targets each weight eases toward; the first frame starts on them, as nothing was shown before it.
    const float pedalTarget = grounded ? SmoothStep(kPedalFrom, kPedalFull, pace) * (pace < kCoastAbove ? 1.0f : 0.0f) : 0.0f;
    if (!started_) {
        started_ = true;
        pedal_ = pedalTarget;
        air_ = grounded ? 0.0f : 1.0f;
        backward_ = speed <= -1.0f ? 1.0f : 0.0f;
        lean_ = right;
    }
    pedal_ = Ease(pedal_, pedalTarget, dt, easing.pedal);
    air_ = Ease(air_, grounded ? 0.0f : 1.0f, dt, easing.air);
    backward_ = Ease(backward_, speed <= -1.0f ? 1.0f : 0.0f, dt, easing.backward);
    lean_ = Ease(lean_, right, dt, easing.lean);
    // The legs' phase runs with the signed speed, backwards when riding backwards.
    if (dt > 0.0f) phase_ = std::fmod(phase_ + dt * speed * kTurnsPerSpeed * pedal_ + 1.0f, 1.0f);
    if (!std::isfinite(phase_)) phase_ = 0.0f;

    // Every motion adds Euler degrees (pitch forward, yaw right, roll right side up) to bones'
    // bind rotations and a shift (m, in the root's frame) to the pelvis.
    std::array<Vec3, anim::kBoneCount> turn{};
    auto add = [&](Bone b, Vec3 degrees) { turn[static_cast<size_t>(b)] += degrees; };
    Vec3 hips{0.0f};

    const float s = std::sin(kTwoPi * phase_), c = std::cos(kTwoPi * phase_);
    const float swing = pedal_;  // the legs' swing eases in with the pedalling
    const float coast = 1.0f - pedal_;
    // Pedalling: the hips rock with the strokes, the back counters them, the legs drive.
    add(Bone::Pelvis, {0.0f, 2.0f * c * swing, 3.0f * s * swing});
    add(Bone::Spine, {0.0f, -1.5f * c * swing, -2.0f * s * swing});
    add(Bone::LeftUpperLeg, {-18.0f * s * swing, 0.0f, 0.0f});
    add(Bone::RightUpperLeg, {18.0f * s * swing, 0.0f, 0.0f});
    add(Bone::LeftLowerLeg, {25.0f * (0.5f + 0.5f * c) * swing, 0.0f, 0.0f});
    add(Bone::RightLowerLeg, {25.0f * (0.5f - 0.5f * c) * swing, 0.0f, 0.0f});
    // Coasting: legs still, the seat just off the saddle, the back a little straighter.
    hips += coast * Vec3(0.0f, 0.035f, 0.02f);
    add(Bone::Spine, {-4.0f * coast, 0.0f, 0.0f});
    // Lean: hips toward the inside, back and head tipped into the turn, eyes on the way out.
    hips += lean_ * Vec3(0.03f, 0.0f, 0.0f);
    add(Bone::Pelvis, {0.0f, 0.0f, -5.0f * lean_});
    add(Bone::Spine, {0.0f, 4.0f * lean_, -12.0f * lean_});
    add(Bone::Head, {0.0f, 14.0f * lean_, -6.0f * lean_});
    // Air: stood up on the pedals, low over the bars, knees and elbows bent to soak the landing.
    hips += air_ * Vec3(0.0f, 0.1f, -0.05f);
    add(Bone::Spine, {20.0f * air_, 0.0f, 0.0f});
    add(Bone::Head, {-22.0f * air_, 0.0f, 0.0f});
    for (Bone b : {Bone::LeftUpperLeg, Bone::RightUpperLeg}) add(b, {-14.0f * air_, 0.0f, 0.0f});
    for (Bone b : {Bone::LeftLowerLeg, Bone::RightLowerLeg}) add(b, {22.0f * air_, 0.0f, 0.0f});
    add(Bone::LeftUpperArm, {-12.0f * air_, 0.0f, -18.0f * air_});
    add(Bone::RightUpperArm, {-12.0f * air_, 0.0f, 18.0f * air_});
    for (Bone b : {Bone::LeftLowerArm, Bone::RightLowerArm}) add(b, {-40.0f * air_, 0.0f, 0.0f});
    // Backwards: a look back over the shoulder.
    add(Bone::Spine, {0.0f, 14.0f * backward_, 0.0f});
    add(Bone::Head, {-6.0f * backward_, 50.0f * backward_, 0.0f});

    for (size_t i = 0; i < anim::kBoneCount; ++i) {
        Transform* t = bones_[i].Get();
        if (!t) continue;
        const Vec3 e = turn[i];
        const Quat q = (e == Vec3(0.0f)) ? bind_[i].rotation : bind_[i].rotation * Euler(e);
        // Every joint goes back to its place each frame, whatever moved it while the animator was off.
        t->SetLocalPosition(i == static_cast<size_t>(Bone::Pelvis) ? bind_[i].position + hips : bind_[i].position);
        t->SetLocalRotation(q);
    }
}

}  // namespace fw
