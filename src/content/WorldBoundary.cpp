#include "content/WorldBoundary.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using fw::Color;
using fw::GameObject;
using fw::Material;
using fw::MaterialMode;
using fw::Vec3;

constexpr float kPostSpacing = 3.0f;  // m
constexpr float kFenceHeight = 1.3f;  // m, the posts' tops
// The solid part reaches far above the rails: a bicycle that hits it at speed pitches up against
// it, and its wheels, pushing on the wall as if on ground, have thrown it up tens of metres. The
// banks have no colliders on purpose: anything that still got over falls past them to the
// world's floor and is put back.
constexpr float kWallHeight = 100.0f;   // m above the ground
constexpr float kWallThickness = 3.0f;  // m: several physics sub-steps of the fastest bicycle
// The fence stands this far behind the wall's inner face: a bicycle's front wheel has no
// collider of its own and reaches 0.25 m past its body box.
constexpr float kFenceSetBack = 0.3f;   // m
constexpr float kBankRun = 36.0f;       // m outward from the fence
constexpr float kBankRise = 10.0f;      // m
constexpr float kBankTop = 20.0f;       // m of level top behind the slope

void Look(GameObject* g, std::shared_ptr<fw::Mesh> mesh, Material* material, bool castShadows) {
    mesh->releaseAfterUpload = true;
    g->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<fw::MeshRenderer>();
    r->material = material;
    r->castShadows = castShadows;
}

GameObject* Child(const char* name, GameObject* parent, Vec3 localPosition) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetLocalPosition(localPosition);
    return g;
}

glm::mat4 At(Vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

/// Weathered posts and two white rails along local x, `length` long, the inner face on z = 0.
std::shared_ptr<fw::Mesh> Fence(float length) {
    const Color post = Color::Rgb(132, 96, 62), rail = Color::Rgb(238, 234, 222);
    auto m = std::make_shared<fw::Mesh>("Fence");
    const int posts = static_cast<int>(std::floor(length / kPostSpacing)) + 1;
    const float first = -0.5f * kPostSpacing * static_cast<float>(posts - 1);
    for (int i = 0; i < posts; ++i)
        m->Append(*fw::meshes::Box({0.16f, kFenceHeight, 0.16f}, post),
                  At({first + kPostSpacing * static_cast<float>(i), kFenceHeight * 0.5f, 0.14f}));
    for (float y : {0.55f, 1.05f}) m->Append(*fw::meshes::Box({length, 0.16f, 0.05f}, rail), At({0.0f, y, 0.03f}));
    return m;
}

/// One side: wall, fence, worn strip at its foot and bank, in a frame whose +z points out of
/// the field, whose x runs along the side (`length` long) and whose z = 0 is the wall's face.
void Side(const char* name, Vec3 centre, float headingDeg, float length) {
    Material* fence = Material::Get("BoundaryFence", MaterialMode::Lit, Color::White());
    Material* bank = Material::Get("BoundaryBank", MaterialMode::Lit, Color::White());
    bank->texture = "noise";
    bank->textureColorA = Color::Rgb(92, 158, 58);
    bank->textureColorB = Color::Rgb(70, 132, 46);
    bank->textureScale = 1.0f / 6.0f;
    Material* worn = Material::Get("BoundaryWorn", MaterialMode::Lit, Color::White());
    worn->texture = "noise";
    worn->textureColorA = Color::Rgb(150, 150, 84);
    worn->textureColorB = Color::Rgb(124, 136, 70);
    worn->textureScale = 1.0f / 2.0f;

    GameObject* side = GameObject::Create(name);
    side->transform().SetPosition(centre);
    side->transform().SetEulerAngles({0.0f, headingDeg, 0.0f});

    Look(Child("FenceLook", side, {0.0f, 0.0f, kFenceSetBack}), Fence(length), fence, true);
    Look(Child("WornLook", side, {0.0f, 0.03f, kFenceSetBack - 0.7f}), fw::meshes::Plane(length, 1.4f), worn, false);
    // The banks run past the corners, so neighbouring ones meet in a crease with no gap.
    const float bankWidth = length + 2.0f * (kBankRun + kBankTop);
    const float bankFoot = kFenceSetBack + 0.25f;
    Look(Child("BankLook", side, {0.0f, 0.0f, bankFoot}),
         fw::meshes::Wedge(bankWidth, kBankRun, kBankRise, Color::White(), Color::White()), bank, false);
    Look(Child("BankTopLook", side, {0.0f, kBankRise * 0.5f, bankFoot + kBankRun + kBankTop * 0.5f}),
         fw::meshes::Box({bankWidth, kBankRise, kBankTop}), bank, false);

    // The wall: a box from z = 0 outward, through the fence, long enough to close the corners, and
    // slippery, so a bicycle that meets it at a slant slides along it instead of being spun.
    auto* wall = side->AddComponent<fw::BoxCollider>();
    wall->size = {length + 2.0f * kWallThickness, kWallHeight + 1.0f, kWallThickness};
    wall->center = {0.0f, (kWallHeight - 1.0f) * 0.5f, kWallThickness * 0.5f};
    wall->friction = 0.0f;
}

}  // namespace

void BuildFencedBoundary(float minX, float maxX, float minZ, float maxZ) {
    const float midX = 0.5f * (minX + maxX), midZ = 0.5f * (minZ + maxZ);
    const float width = maxX - minX, length = maxZ - minZ;
    Side("BoundaryFar", {midX, 0.0f, maxZ}, 0.0f, width);
    Side("BoundaryNear", {midX, 0.0f, minZ}, 180.0f, width);
    Side("BoundaryRight", {maxX, 0.0f, midZ}, 90.0f, length);
    Side("BoundaryLeft", {minX, 0.0f, midZ}, 270.0f, length);
}

}  // namespace content
