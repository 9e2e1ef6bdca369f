#include "content/world/Hammers.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "riders/SwingingHammer.h"

namespace world {
namespace {

using fw::Color;
using fw::GameObject;
using fw::Vec3;

constexpr float kPost = 0.45f;  // m, square section of the frame's posts and beam

glm::mat4 Move(const glm::mat4& m, Vec3 p) { return glm::translate(m, p); }

/// A post with hazard bands low down, where a rider sees it, from its foot (y = 0) up `height`.
void Post(fw::Mesh& mesh, const glm::mat4& at, float height, const Look& look) {
    const Color steel = Shade(look.accent, 0.85f);
    AddBox(mesh, Move(at, {0, 0.5f * height, 0}), {kPost, height, kPost}, steel);
    for (int band = 0; band < 6; ++band) {
        const Color c = band % 2 ? Color::Rgb(30, 30, 32) : Color::Rgb(250, 205, 40);
        AddBox(mesh, Move(at, {0, 0.3f + 0.3f * band, 0}), {kPost + 0.04f, 0.3f, kPost + 0.04f}, c);
    }
    AddBox(mesh, at, {kPost + 0.35f, 0.2f, kPost + 0.35f}, Color::Rgb(120, 120, 118), true);
}

/// The frame in the hammer's own frame (pose at the origin, x across the track).
void Frame(fw::Mesh& mesh, const glm::mat4& at, const HammerPiece& h, float leftFoot, float rightFoot, const Look& look) {
    const float half = 0.5f * h.span, top = h.pivotHeight + 0.45f;
    Post(mesh, Move(at, {-half, leftFoot, 0}), top - leftFoot, look);
    Post(mesh, Move(at, {half, rightFoot, 0}), top - rightFoot, look);
    const Color steel = Shade(look.accent, 0.75f);
    AddBox(mesh, Move(at, {0, top, 0}), {h.span + kPost, kPost, kPost}, steel, true);
    // Braces from each post to the beam, so the frame reads as something that holds a weight.
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 brace = glm::rotate(Move(at, {side * (half - 0.6f), top - 0.6f, 0}), glm::radians(side * 45.0f), Vec3(0, 0, 1));
        AddBox(mesh, brace, {0.22f, 1.6f, 0.22f}, steel, true);
    }
    // The hinge's housing in the middle of the beam.
    const glm::mat4 axle = glm::rotate(Move(at, {0, h.pivotHeight, 0}), glm::radians(90.0f), Vec3(1, 0, 0));
    AddFrustum(mesh, Move(axle, {0, -0.45f, 0}), 0.24f, 0.24f, 0.9f, 8, Color::Rgb(70, 72, 78));
}

/// The swinging part in the arm's frame: the hinge at the origin, the arm down -y, the head's
/// middle `armLength` below, lying across the swing (x).
std::shared_ptr<fw::Mesh> ArmMesh(const SwingingHammer& s, const Look& look) {
    auto mesh = std::make_shared<fw::Mesh>();
    const Color wood = Shade(look.wood, 0.8f), iron = Color::Rgb(78, 80, 88), band = Color::Rgb(245, 245, 240);
    const float headHalf = 0.5f * s.headSize.y;
    AddBox(*mesh, Move(glm::mat4(1.0f), {0, -0.5f * (s.armLength - headHalf), 0}), {0.28f, s.armLength - headHalf, 0.28f}, wood, true);
    // The head: an eight-sided drum along x with light bands near its faces and the accent on
    // the faces themselves, so its swing shows from far off.
    const float r = 0.5f * std::min(s.headSize.y, s.headSize.z), len = s.headSize.x;
    const glm::mat4 lying = glm::rotate(Move(glm::mat4(1.0f), {-0.5f * len, -s.armLength, 0}), glm::radians(-90.0f), Vec3(0, 0, 1));
    AddFrustum(*mesh, lying, r, r, len, 8, iron);
    for (float at : {0.12f, len - 0.28f}) AddFrustum(*mesh, Move(lying, {0, at, 0}), r + 0.03f, r + 0.03f, 0.16f, 8, band, false);
    for (float at : {-0.06f, len}) AddFrustum(*mesh, Move(lying, {0, at, 0}), r * 0.8f, r * 0.8f, 0.06f, 8, look.accent);
    // A collar where the arm meets the head.
    AddBox(*mesh, Move(glm::mat4(1.0f), {0, -s.armLength + r, 0}), {0.36f, 0.2f, 0.36f}, iron, true);
    return mesh;
}

}  // namespace

void BuildHammers(GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch) {
    for (size_t i = 0; i < level.hammers.size(); ++i) {
        const HammerPiece& h = level.hammers[i];
        const std::string name = h.id.empty() ? "Hammer" + std::to_string(i) : h.id;
        GameObject* root = GameObject::Create(name, &parent->transform());
        root->transform().SetPosition(h.pose.position);
        root->transform().SetEulerAngles({0.0f, h.pose.rotation.y, 0.0f});
        const fw::Transform& t = root->transform();
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), h.pose.position) *
                             glm::mat4_cast(fw::Euler(0.0f, h.pose.rotation.y, 0.0f));

        // The posts stand on the ground either side, however it lies there.
        const float half = 0.5f * h.span;
        const Vec3 left = t.TransformPoint({-half, 0, 0}), right = t.TransformPoint({half, 0, 0});
        const float leftFoot = std::min(0.0f, ground.HeightAt(left.x, left.z) - 0.1f - h.pose.position.y);
        const float rightFoot = std::min(0.0f, ground.HeightAt(right.x, right.z) - 0.1f - h.pose.position.y);
        Frame(batch.Target(PropMaterial(), true), at, h, leftFoot, rightFoot, level.look);
        const float top = h.pivotHeight + 0.45f;
        for (float side : {-1.0f, 1.0f}) {
            auto* post = root->AddComponent<fw::BoxCollider>();
            const float foot = side < 0 ? leftFoot : rightFoot;
            post->center = {side * half, 0.5f * (top + foot), 0.0f};
            post->size = {kPost, top - foot, kPost};
        }

        GameObject* arm = GameObject::Create("Arm", &root->transform());
        arm->transform().SetLocalPosition({0.0f, h.pivotHeight, 0.0f});
        auto* body = arm->AddComponent<fw::Rigidbody>();
        body->mass = 400.0f;
        body->isKinematic = true;
        body->useGravity = false;
        auto* swing = arm->AddComponent<SwingingHammer>();
        swing->period = h.period;
        swing->amplitude = h.amplitude;
        swing->phase = h.phase;
        swing->armLength = h.armLength;
        auto mesh = ArmMesh(*swing, level.look);
        mesh->releaseAfterUpload = true;
        arm->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
        arm->AddComponent<fw::MeshRenderer>()->material = PropMaterial();

        GameObject* head = GameObject::Create("Head", &arm->transform());
        head->SetTag("Hammer");
        head->transform().SetLocalPosition({0.0f, -h.armLength, 0.0f});
        head->AddComponent<fw::BoxCollider>()->size = swing->headSize;
    }
}

}  // namespace world
