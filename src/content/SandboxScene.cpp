// "Sandbox": a test course. Three lanes side by side, all facing +z from z = 0:
//   x =   0  a long flat straight (600 m) on a wide field, where the bicycle starts at the origin;
//   x = -20  a gentle slope: 6 degrees up for 40 m from z = 20, then a plateau;
//   x = +20  a kicker ramp at z = 30: 0.8 m high over 3 m.
// A "RacingLine" for the autopilot winds over the open field to the right of them.
#include <cmath>
#include <memory>
#include <tuple>

#include "content/SkidmarksLayer.h"
#include "content/BikeTemplate.h"
#include "content/Controllers.h"
#include "content/PauseMenuRig.h"
#include "content/WorldBoundary.h"
#include "menus/MainMenu.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/paths/PathData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/RenderSettings.h"
#include "ride/VehicleInfo.h"
#include "ride/WorldFloor.h"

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

using fw::Color;
using fw::Material;
using fw::MaterialMode;

void Look(GameObject* g, std::shared_ptr<fw::Mesh> mesh, Material* material, bool castShadows = true) {
    mesh->releaseAfterUpload = true;
    g->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<fw::MeshRenderer>();
    r->material = material;
    r->castShadows = castShadows;
}

GameObject* LookObject(const char* name, Vec3 position) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    return g;
}

/// The course's look: a mown field, an asphalt straight with its edge lines, the sun, the sky.
void BuildLook(float slopeRun, float slopeRise) {
    fw::RenderSettings::Reset();
    fw::RenderSettings::fogStartDistance = 50.0f;
    fw::RenderSettings::fogEndDistance = 230.0f;

    Material* grass = world::PatternedMaterial("SandboxGrass", "checker", Color::Rgb(104, 178, 62), Color::Rgb(88, 160, 52), 12.0f);
    Material* asphalt = world::PatternedMaterial("SandboxAsphalt", "noise", Color::Rgb(92, 94, 100), Color::Rgb(70, 72, 78), 3.0f);
    Material* paint = Material::Get("SandboxLine", MaterialMode::Lit, Color::Rgb(240, 240, 232));
    Material* dirt = world::PatternedMaterial("SandboxDirt", "noise", Color::Rgb(206, 150, 92), Color::Rgb(178, 122, 72), 4.0f);
    Material* ramp = Material::Get("SandboxRamp", MaterialMode::Lit, Color::Rgb(240, 130, 40));

    Look(LookObject("GrassLook", {0.0f, 0.0f, 250.0f}), fw::meshes::Plane(500.0f, 700.0f), grass, false);
    Look(LookObject("AsphaltLook", {0.0f, 0.01f, 290.0f}), fw::meshes::Plane(8.0f, 620.0f), asphalt, false);
    for (float x : {-3.7f, 3.7f})
        Look(LookObject("LineLook", {x, 0.02f, 290.0f}), fw::meshes::Plane(0.15f, 620.0f), paint, false);

    // The slope and kicker as wedges whose riding faces sit on their colliders.
    Look(LookObject("SlopeLook", {-20.0f, 0.0f, 20.0f}),
         fw::meshes::Wedge(8.0f, slopeRun, slopeRise, Color::White(), {0.6f, 0.6f, 0.6f, 1.0f}), dirt);
    Look(LookObject("PlateauLook", {-20.0f, slopeRise * 0.5f, 20.0f + slopeRun + 30.0f}),
         fw::meshes::Box({8.0f, slopeRise, 60.0f}), dirt);
    Look(LookObject("KickerLook", {20.0f, 0.0f, 30.0f}), fw::meshes::Wedge(3.0f, 3.0f, 0.8f), ramp);

    // A warm sun high ahead and to the right: shadows fall back and to the left, under the camera's eye.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().LookAt(-Vec3(0.62f, 0.95f, 0.55f));
    auto* light = sun->AddComponent<fw::Light>();
    light->color = {1.0f, 0.92f, 0.78f, 1.0f};
    light->intensity = 1.05f;
    light->shadows = true;

    // A scenery camera behind and above the start, for when the chase camera is switched off.
    GameObject* cam = GameObject::Create("SceneryCamera");
    cam->transform().SetPosition({2.4f, 1.7f, -2.9f});
    cam->transform().LookAt({0.0f, 0.65f, 0.2f});
    cam->AddComponent<fw::Camera>();
}

void BuildSandbox() {
    BuildLongLivedControllers();
    // The test course has no walkthrough to finish, so a first-time rider's controls are not
    // held for one here. The menu raises the flag again from the saved progress next time.
    MainMenu::isTutorial = false;
    // Every block is solid right down into the ground, as thick as it looks or thicker: a thin
    // slab is one a fast fall can go through and one a rider can get under.
    constexpr float kGroundDepth = 20.0f;
    StaticBox("Ground", {0.0f, -0.5f * kGroundDepth, 250.0f}, {500.0f, kGroundDepth, 700.0f});

    // The slope: a tilted slab whose top face starts at ground level, deep enough that its
    // underside stays below the ground all the way up, and the plateau after it.
    constexpr float kSlopeDeg = 6.0f, kSlopeLength = 40.0f;
    const float rise = kSlopeLength * std::sin(kSlopeDeg * fw::mathf::kDeg2Rad);
    const float run = kSlopeLength * std::cos(kSlopeDeg * fw::mathf::kDeg2Rad);
    GameObject* slope = GameObject::Create("Slope");
    slope->SetTag("Ground");
    slope->transform().SetPosition({-20.0f, 0.0f, 20.0f});
    slope->transform().SetEulerAngles({-kSlopeDeg, 0.0f, 0.0f});
    auto* slab = slope->AddComponent<fw::BoxCollider>();
    const float slabDepth = rise + 2.0f;
    slab->size = {8.0f, slabDepth, kSlopeLength};
    slab->center = {0.0f, -0.5f * slabDepth, kSlopeLength * 0.5f};
    StaticBox("Plateau", {-20.0f, 0.5f * (rise - 2.0f), 20.0f + run + 30.0f}, {8.0f, rise + 2.0f, 60.0f});

    GameObject* kicker = GameObject::Create("Kicker");
    kicker->SetTag("Ground");
    kicker->transform().SetPosition({20.0f, 0.0f, 30.0f});
    kicker->AddComponent<fw::MeshCollider>()->mesh = Wedge(3.0f, 3.0f, 0.8f);
    BuildLook(run, rise);

    fw::GameObject* bike = nullptr;
    if (const fw::Template* bikeTemplate = fw::templates::Find(kBikeTemplate))
        bike = fw::Instantiate(*bikeTemplate, {0.0f, 0.0f, 0.0f}, fw::kIdentity);
    BuildChaseCameraWithPauseMenu(bike);

    // The field's edge: a fence just inside the ground's rim, and a floor under it all that puts
    // the bicycle back at the start should it ever get out.
    BuildFencedBoundary(-248.0f, 248.0f, -98.0f, 598.0f);
    auto* floor = GameObject::Create("WorldFloor")->AddComponent<WorldFloor>();
    floor->floorHeight = -10.0f;
    floor->SetRespawnPoint({0.0f, 0.0f, 0.0f}, 0.0f);
    // The test course is no race: the bicycle's standings stay off, its label and crown hidden.
    if (auto* standing = bike ? bike->GetComponent<VehicleInfo>() : nullptr) standing->SetEnabled(false);

    // Signs over the lanes, so a rider knows where the ramps are.
    for (auto [name, text, at] : {std::tuple{"SlopeSign", "SLOPE", Vec3(-20.0f, 3.0f, 18.0f)},
                                  std::tuple{"KickerSign", "KICKER", Vec3(20.0f, 2.5f, 28.0f)}}) {
        GameObject* sign = GameObject::Create(name);
        sign->transform().SetPosition(at);
        auto* label = sign->AddComponent<fw::TextMesh>();
        label->text = text;
        label->characterSize = 1.2f;
        label->color = fw::Color::Rgb(255, 214, 64);
    }

    // A line for the autopilot on the open field beside the lanes: up the straight, an S-bend,
    // a wide sweep back, a hairpin and a last run out.
    auto* line = GameObject::Create("RacingLine")->AddComponent<fw::PathData>();
    line->points = {{0, 0, 0},   {0, 0, 80},  {15, 0, 130}, {40, 0, 160}, {70, 0, 150}, {80, 0, 110},
                    {60, 0, 70}, {60, 0, 20}, {70, 0, 2},   {85, 0, 10},  {90, 0, 60},  {90, 0, 200}};

    BuildSkidmarks();
}

}  // namespace

FW_SCENE("Sandbox", BuildSandbox);

}  // namespace content
