// "Sandbox": a test course. Three lanes side by side, all facing +z from z = 0:
//   x =   0  a long flat straight (600 m) on a wide field, where the bicycle starts at the origin;
//   x = -20  a gentle slope: 6 degrees up for 40 m from z = 20, then a plateau;
//   x = +20  a kicker ramp at z = 30: 0.8 m high over 3 m.
#include <cmath>
#include <memory>

#include "content/BikeTemplate.h"
#include "bike/Skidmarks.h"
#include "content/ChaseCamera.h"
#include "content/Controllers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using fw::GameObject;
using fw::Vec3;

GameObject* StaticBox(const char* name, Vec3 centre, Vec3 size, Vec3 euler = {0, 0, 0}) {
    GameObject* g = GameObject::Create(name);
    g->SetTag("Ground");
    g->transform().SetPosition(centre);
    g->transform().SetEulerAngles(euler);
    g->AddComponent<fw::BoxCollider>()->size = size;
    return g;
}

/// A wedge rising along +z from the ground: `length` long, `height` high, `width` wide.
std::shared_ptr<const fw::TriangleMesh> Wedge(float width, float length, float height) {
    const float w = width * 0.5f;
    auto mesh = std::make_shared<fw::TriangleMesh>();
    mesh->vertices = {{-w, 0, 0}, {w, 0, 0}, {-w, 0, length}, {w, 0, length}, {-w, height, length}, {w, height, length}};
    mesh->indices = {0, 4, 2, 0, 1, 5, 0, 5, 4, 1, 3, 5, 2, 4, 5, 2, 5, 3, 0, 2, 3, 0, 3, 1};
    return mesh;
}

void BuildSandbox() {
    BuildLongLivedControllers();
    StaticBox("Ground", {0.0f, -0.5f, 250.0f}, {500.0f, 1.0f, 700.0f});

    // The slope: a tilted slab whose top face starts at ground level, and the plateau after it.
    constexpr float kSlopeDeg = 6.0f, kSlopeLength = 40.0f;
    const float rise = kSlopeLength * std::sin(kSlopeDeg * fw::mathf::kDeg2Rad);
    const float run = kSlopeLength * std::cos(kSlopeDeg * fw::mathf::kDeg2Rad);
    GameObject* slope = GameObject::Create("Slope");
    slope->SetTag("Ground");
    slope->transform().SetPosition({-20.0f, 0.0f, 20.0f});
    slope->transform().SetEulerAngles({-kSlopeDeg, 0.0f, 0.0f});
    auto* slab = slope->AddComponent<fw::BoxCollider>();
    slab->size = {8.0f, 1.0f, kSlopeLength};
    slab->center = {0.0f, -0.5f, kSlopeLength * 0.5f};
    StaticBox("Plateau", {-20.0f, rise - 0.5f, 20.0f + run + 30.0f}, {8.0f, 1.0f, 60.0f});

    GameObject* kicker = GameObject::Create("Kicker");
    kicker->SetTag("Ground");
    kicker->transform().SetPosition({20.0f, 0.0f, 30.0f});
    kicker->AddComponent<fw::MeshCollider>()->mesh = Wedge(3.0f, 3.0f, 0.8f);

    fw::GameObject* bike = nullptr;
    if (const fw::Template* bikeTemplate = fw::templates::Find(kBikeTemplate))
        bike = fw::Instantiate(*bikeTemplate, {0.0f, 0.0f, 0.0f}, fw::kIdentity);
    BuildChaseCamera(bike);

    // Tyre marks: black, faded by the vertex alpha.
    GameObject* marks = GameObject::Create("Skidmarks");
    marks->AddComponent<fw::MeshFilter>();
    auto* drawn = marks->AddComponent<fw::MeshRenderer>();
    drawn->material = fw::Material::Get("Skidmark", fw::MaterialMode::Transparent, fw::Color::Black());
    drawn->castShadows = false;
    marks->AddComponent<Skidmarks>();
}

}  // namespace

FW_SCENE("Sandbox", BuildSandbox);

}  // namespace content
