#include "content/world/SuperheroSetPiece.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "platform/anim/Animator.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/RigBones.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "riders/AnimatorIK.h"
#include "setpieces/SetPieceZone.h"
#include "setpieces/SuperheroScript.h"

namespace world {
namespace {

using fw::GameObject;
using fw::MotionKey;
using fw::anim::Bone;

const Color kSuit = Color::Rgb(38, 86, 204);
const Color kCape = Color::Rgb(214, 34, 42);
const Color kGold = Color::Rgb(255, 206, 40);
const Color kSkin = Color::Rgb(238, 196, 158);
const Color kHair = Color::Rgb(40, 30, 26);
const Color kPadBody = Color::Rgb(70, 74, 84);
const Color kPadTop = Color::Rgb(250, 196, 30);
const Color kStripe = Color::Rgb(30, 30, 34);

constexpr const char* kJump = "jump";  // the trigger SuperheroScript sets on both animators
constexpr float kPadTopY = 1.1f;      // m, the pad's top above its foot
constexpr float kPadSize = 2.2f;      // m, its square's side
constexpr float kRailHeight = 1.3f;   // m, of the grips above the pad's top
constexpr float kHeroScale = 1.3f;    // times a rider's size: a hero stands out from afar

glm::mat4 At(Vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

GameObject* Child(const char* name, GameObject* parent, Vec3 local) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetLocalPosition(local);
    return g;
}

/// Gives `g` its own drawn mesh: the parts move with it.
void Draw(GameObject* g, const std::shared_ptr<fw::Mesh>& mesh) {
    g->AddComponent<fw::MeshFilter>()->mesh = mesh;
    g->AddComponent<fw::MeshRenderer>()->material = PropMaterial();
}

/// A limb part hanging down from its joint: `length` m, tapering from `top` to `bottom` radius.
std::shared_ptr<fw::Mesh> Limb(float length, float top, float bottom, Color c) {
    auto m = std::make_shared<fw::Mesh>();
    AddFrustum(*m, At({0, -length, 0}), bottom, top, length, 7, c);
    return m;
}

struct Body {
    GameObject* root = nullptr;
    GameObject* bones[fw::anim::kBoneCount] = {};
    GameObject* cape = nullptr;
    GameObject* Of(Bone b) const { return bones[static_cast<size_t>(b)]; }
};

// Joints of the standing figure, from its parent's joint (m); the root is at the soles.
Vec3 JointOffset(Bone b) {
    switch (b) {
        case Bone::Pelvis: return {0, 0.98f, 0};
        case Bone::Spine: return {0, 0.1f, 0};
        case Bone::Head: return {0, 0.55f, 0};
        case Bone::LeftUpperArm: return {-0.23f, 0.47f, 0};
        case Bone::RightUpperArm: return {0.23f, 0.47f, 0};
        case Bone::LeftLowerArm:
        case Bone::RightLowerArm: return {0, -0.29f, 0};
        case Bone::LeftHand:
        case Bone::RightHand: return {0, -0.26f, 0};
        case Bone::LeftUpperLeg: return {-0.1f, -0.04f, 0};
        case Bone::RightUpperLeg: return {0.1f, -0.04f, 0};
        case Bone::LeftLowerLeg:
        case Bone::RightLowerLeg: return {0, -0.44f, 0};
        case Bone::LeftFoot:
        case Bone::RightFoot: return {0, -0.42f, 0};
    }
    return Vec3(0.0f);
}

std::shared_ptr<fw::Mesh> PartMesh(Bone b) {
    auto m = std::make_shared<fw::Mesh>();
    switch (b) {
        case Bone::Pelvis:
            AddBox(*m, At({0, -0.02f, 0}), {0.32f, 0.2f, 0.2f}, kSuit, true);
            AddBox(*m, At({0, 0.07f, 0}), {0.34f, 0.06f, 0.22f}, kGold, true);  // belt
            break;
        case Bone::Spine:
            AddFrustum(*m, glm::mat4(1.0f), 0.15f, 0.21f, 0.5f, 8, kSuit);
            AddBox(*m, At({0, 0.33f, 0.17f}), {0.2f, 0.16f, 0.04f}, kGold, true);  // chest emblem
            AddBox(*m, At({0, 0.33f, 0.19f}), {0.1f, 0.08f, 0.02f}, kCape, true);
            break;
        case Bone::Head:
            AddFrustum(*m, glm::mat4(1.0f), 0.06f, 0.06f, 0.08f, 6, kSkin, false);  // neck
            AddLump(*m, At({0, 0.17f, 0}), {0.12f, 0.14f, 0.13f}, 0.0f, 3, kSkin, true);
            AddLump(*m, At({0, 0.23f, -0.02f}), {0.125f, 0.09f, 0.13f}, 0.05f, 5, kHair, true);
            AddBox(*m, At({0, 0.19f, 0.1f}), {0.2f, 0.05f, 0.06f}, kStripe, true);  // mask over the eyes
            break;
        case Bone::LeftUpperArm:
        case Bone::RightUpperArm: return Limb(0.29f, 0.075f, 0.06f, kSuit);
        case Bone::LeftLowerArm:
        case Bone::RightLowerArm: return Limb(0.26f, 0.06f, 0.05f, kSuit);
        case Bone::LeftHand:
        case Bone::RightHand: AddLump(*m, At({0, -0.06f, 0}), {0.055f, 0.07f, 0.05f}, 0.0f, 9, kCape, true); break;
        case Bone::LeftUpperLeg:
        case Bone::RightUpperLeg: return Limb(0.44f, 0.095f, 0.075f, kSuit);
        case Bone::LeftLowerLeg:
        case Bone::RightLowerLeg: return Limb(0.42f, 0.075f, 0.06f, kCape);  // boots
        case Bone::LeftFoot:
        case Bone::RightFoot: AddBox(*m, At({0, -0.04f, 0.06f}), {0.11f, 0.08f, 0.26f}, kCape, true); break;
    }
    return m;
}

Body BuildCharacter(GameObject* root) {
    Body body;
    body.root = root;
    for (size_t i = 0; i < fw::anim::kBoneCount; ++i) {
        const Bone b = static_cast<Bone>(i);
        GameObject* parent = b == Bone::Pelvis ? root : body.Of(fw::anim::BoneParent(b));
        body.bones[i] = Child(fw::anim::BoneName(b), parent, JointOffset(b));
        Draw(body.bones[i], PartMesh(b));
    }
    // The cape hangs from the shoulders, behind the back.
    body.cape = Child("Cape", body.Of(Bone::Spine), {0, 0.46f, -0.16f});
    auto cape = std::make_shared<fw::Mesh>();
    AddBox(*cape, At({0, -0.52f, 0}), {0.56f, 1.04f, 0.03f}, kCape, true);
    AddBox(*cape, At({0, -0.02f, 0.03f}), {0.5f, 0.05f, 0.06f}, kGold, true);  // clasp bar
    Draw(body.cape, cape);
    return body;
}

MotionKey Key(float t, Vec3 p, Vec3 e = Vec3(0.0f)) { return {t, p, e}; }

fw::MotionTrack Track(GameObject* target, std::vector<MotionKey> keys) {
    fw::MotionTrack track;
    track.target = &target->transform();
    track.keys = std::move(keys);
    return track;
}

/// A bone held still but for its rotation: the same joint position in every key.
fw::MotionTrack BoneTrack(const Body& body, Bone b, std::vector<std::pair<float, Vec3>> angles) {
    std::vector<MotionKey> keys;
    for (const auto& [t, e] : angles) keys.push_back(Key(t, JointOffset(b), e));
    return Track(body.Of(b), std::move(keys));
}

// The flight: a crouch, a launch out over the track, a turn in the air beyond it, the flight back
// and a spinning landing on the pad, all inside the script's 5 s. The figure pitches forward
// into a flying pose with one fist out ahead, the cape streaming behind.
void AddFlight(const Body& body, float length, float height) {
    auto* motion = body.root->AddComponent<fw::KeyframeMotion>();
    motion->trigger = kJump;
    const float top = kPadTopY, L = length, H = height;
    motion->tracks.push_back(Track(body.root, {
        Key(0.0f, {0, top, 0}),
        Key(0.3f, {0, top - 0.22f, 0.05f}, {18, 0, 0}),
        Key(0.55f, {0, top + 1.2f, 0.7f}, {40, 0, 0}),
        Key(1.4f, {0, top + H, 0.55f * L}, {78, 0, 0}),
        Key(2.2f, {0, top + 0.9f * H, L}, {74, 0, -10}),
        Key(2.6f, {0, top + 0.95f * H, 1.06f * L}, {45, 90, -30}),
        Key(3.0f, {0, top + H, 0.92f * L}, {76, 180, 0}),
        Key(3.75f, {0, top + 0.75f * H, 0.4f * L}, {72, 180, 0}),
        Key(4.3f, {0, top + 0.7f, 0.25f}, {20, 270, 0}),
        Key(4.6f, {0, top - 0.12f, 0}, {6, 350, 0}),
        Key(4.8f, {0, top, 0}, {0, 360, 0}),
    }));
    const float liftOff = 0.45f, flat = 0.7f, descend = 4.1f, down = 4.6f;
    // One fist thrust ahead (the arm up along the body, which flies face down), the other at the side.
    motion->tracks.push_back(BoneTrack(body, Bone::RightUpperArm,
        {{0, {0, 0, 0}}, {0.3f, {-30, 0, 0}}, {flat, {-172, 0, 0}}, {descend, {-172, 0, 0}}, {down, {0, 0, 0}}}));
    motion->tracks.push_back(BoneTrack(body, Bone::RightLowerArm,
        {{0, {0, 0, 0}}, {liftOff, {-20, 0, 0}}, {flat, {0, 0, 0}}, {descend, {0, 0, 0}}, {down, {0, 0, 0}}}));
    motion->tracks.push_back(BoneTrack(body, Bone::LeftUpperArm,
        {{0, {0, 0, 0}}, {0.3f, {30, 0, -10}}, {flat, {12, 0, -18}}, {descend, {12, 0, -18}}, {down, {0, 0, 0}}}));
    // Legs: a crouch, then straight out behind with one knee bent, and a crouch on landing.
    motion->tracks.push_back(BoneTrack(body, Bone::LeftUpperLeg,
        {{0, {0, 0, 0}}, {0.3f, {-50, 0, 0}}, {flat, {10, 0, 0}}, {descend, {10, 0, 0}}, {down, {-40, 0, 0}}, {4.8f, {0, 0, 0}}}));
    motion->tracks.push_back(BoneTrack(body, Bone::LeftLowerLeg,
        {{0, {0, 0, 0}}, {0.3f, {80, 0, 0}}, {flat, {55, 0, 0}}, {descend, {55, 0, 0}}, {down, {70, 0, 0}}, {4.8f, {0, 0, 0}}}));
    motion->tracks.push_back(BoneTrack(body, Bone::RightUpperLeg,
        {{0, {0, 0, 0}}, {0.3f, {-50, 0, 0}}, {flat, {0, 0, 0}}, {descend, {0, 0, 0}}, {down, {-40, 0, 0}}, {4.8f, {0, 0, 0}}}));
    motion->tracks.push_back(BoneTrack(body, Bone::RightLowerLeg,
        {{0, {0, 0, 0}}, {0.3f, {80, 0, 0}}, {flat, {8, 0, 0}}, {descend, {8, 0, 0}}, {down, {70, 0, 0}}, {4.8f, {0, 0, 0}}}));
    // The cape lifts off the back as the figure leaves the pad and streams toward the feet in the
    // flight, rippling.
    const Vec3 clasp{0, 0.46f, -0.16f};
    motion->tracks.push_back(Track(body.cape, {
        Key(0.0f, clasp), Key(0.4f, clasp, {40, 0, 0}), Key(0.9f, clasp, {22, 0, 0}), Key(1.4f, clasp, {12, 0, 5}),
        Key(1.9f, clasp, {26, 0, -5}), Key(2.5f, clasp, {45, 0, 0}), Key(3.0f, clasp, {14, 0, 5}),
        Key(3.5f, clasp, {26, 0, -4}), Key(4.1f, clasp, {14, 0, 0}), Key(4.5f, clasp, {50, 0, 0}),
        Key(4.8f, clasp, {10, 0, 0}), Key(5.0f, clasp)}));
}

/// The pad: a dark block with a yellow top that dips and springs as the character leaves and
/// lands, and two grip posts the hands hold. Its targets ride on the springing top.
struct Pad {
    GameObject* root = nullptr;
    GameObject* leftHand = nullptr;
    GameObject* rightHand = nullptr;
    GameObject* leftFoot = nullptr;
    GameObject* rightFoot = nullptr;
};

Pad BuildPad(GameObject* setPiece) {
    Pad pad;
    pad.root = Child("Cube", setPiece, Vec3(0.0f));
    auto base = std::make_shared<fw::Mesh>();
    AddBox(*base, At({0, 0.45f, 0}), {kPadSize, 0.9f, kPadSize}, kPadBody);
    for (float x : {-0.75f, 0.0f, 0.75f})  // warning stripes round the block
        AddBox(*base, At({x, 0.45f, 0}), {0.28f, 0.92f, kPadSize + 0.02f}, kPadTop);
    Draw(pad.root, base);
    auto* box = pad.root->AddComponent<fw::BoxCollider>();
    box->center = {0, 0.45f, 0};
    box->size = {kPadSize, 0.9f, kPadSize};

    GameObject* top = Child("Top", pad.root, {0, kPadTopY, 0});
    auto plate = std::make_shared<fw::Mesh>();
    AddBox(*plate, At({0, -0.1f, 0}), {kPadSize - 0.1f, 0.2f, kPadSize - 0.1f}, kPadTop);
    AddBox(*plate, At({0, 0.005f, 0}), {1.2f, 0.02f, 1.2f}, kStripe);  // the mark the feet stand on
    for (float x : {-0.55f, 0.55f}) {
        AddFrustum(*plate, At({x, 0, -0.5f}), 0.04f, 0.04f, kRailHeight, 6, Color::Rgb(220, 220, 226));
        AddLump(*plate, At({x, kRailHeight, -0.5f}), Vec3(0.07f), 0.0f, 11, kCape, true);
    }
    Draw(top, plate);
    pad.leftHand = Child("LeftHandGrip", top, {-0.55f, kRailHeight - 0.06f, -0.45f});
    pad.rightHand = Child("RightHandGrip", top, {0.55f, kRailHeight - 0.06f, -0.45f});
    pad.leftFoot = Child("LeftFootSpot", top, {-0.1f, 0.08f, 0.06f});
    pad.rightFoot = Child("RightFootSpot", top, {0.1f, 0.08f, 0.06f});

    auto* animator = pad.root->AddComponent<fw::Animator>();
    animator->AddParameter(kJump, fw::AnimatorParameterType::Trigger);
    // The top dips under the crouch, kicks up at take-off, and again as the character lands.
    auto* motion = pad.root->AddComponent<fw::KeyframeMotion>();
    motion->trigger = kJump;
    const Vec3 rest{0, kPadTopY, 0};
    motion->tracks.push_back(Track(top, {
        Key(0.0f, rest), Key(0.3f, rest - Vec3(0, 0.28f, 0)), Key(0.5f, rest + Vec3(0, 0.4f, 0)),
        Key(0.75f, rest - Vec3(0, 0.06f, 0)), Key(0.95f, rest), Key(4.4f, rest), Key(4.65f, rest - Vec3(0, 0.3f, 0)),
        Key(4.9f, rest + Vec3(0, 0.1f, 0)), Key(5.1f, rest)}));
    return pad;
}

}  // namespace

GameObject* BuildSuperheroJump(GameObject* parent, const SuperheroJump& jump, int number, const GroundGrid& ground) {
    const std::string name = jump.id.empty() ? "SuperheroJump" + std::to_string(number) : jump.id;
    GameObject* root = GameObject::Create(name, &parent->transform());
    const Vec3 p = jump.pose.position;
    root->transform().SetPosition({p.x, std::max(p.y, ground.HeightAt(p.x, p.z)), p.z});
    root->transform().SetEulerAngles({0, jump.pose.rotation.y, 0});

    const Pad pad = BuildPad(root);
    GameObject* hero = Child("Superhero", root, Vec3(0, kPadTopY, 0));
    hero->transform().SetLocalScale(Vec3(kHeroScale));
    const Body body = BuildCharacter(hero);
    auto* animator = hero->AddComponent<fw::Animator>();
    animator->AddParameter(kJump, fw::AnimatorParameterType::Trigger);
    auto* ik = hero->AddComponent<AnimatorIK>();
    ik->leftHandPos = pad.leftHand;
    ik->rightHandPos = pad.rightHand;
    ik->leftFootPos = pad.leftFoot;
    ik->rightFootPos = pad.rightFoot;
    AddFlight(body, jump.leapLength, jump.leapHeight);

    // Off until the bicycle rides into the zone. Built outside a template, adding it already ran
    // its switch-on (with nothing linked yet): its timed call goes with it.
    auto* script = root->AddComponent<SuperheroScript>();
    script->SetEnabled(false);
    script->CancelInvoke();
    script->animatorIK = ik;
    script->superHeroAnimator = animator;
    script->cubeAnimator = pad.root->GetComponent<fw::Animator>();

    GameObject* zone = GameObject::Create("Zone", &root->transform());
    zone->transform().SetPosition(jump.zone.center);
    zone->transform().SetEulerAngles(jump.zone.rotation);
    auto* box = zone->AddComponent<fw::BoxCollider>();
    box->size = jump.zone.size;
    box->isTrigger = true;
    zone->AddComponent<SetPieceZone>()->setPiece = script;
    return root;
}

}  // namespace world
