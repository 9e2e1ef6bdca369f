// The menu's 3D world, seen through its see-through panels: a bicycle spinning on a turntable in a
// small park behind the main and mode panels, and, well away from it, the shop's showcase row of
// every bicycle on its plinth, 25 m apart, with the orbiting showcase camera. One sun, one sky and
// one lawn serve both; the fog hides each stage from the other's camera.
#include <memory>
#include <string>
#include <vector>

#include "content/BikeCatalog.h"
#include "content/menu/MenuMotions.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "menus/SelectionCamMovemoment.h"
#include "menus/VehicleSelection.h"
#include "menus/carrotate.h"
#include "content/world/WorldMaterials.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace content::menu {
namespace {

using fw::Color;
using fw::GameObject;
using fw::Material;
using fw::MaterialMode;
using fw::Vec3;

constexpr float kRowStep = 25.0f;                 // m between showcase bicycles; the shop slides by it
const Vec3 kShowcaseSpot{0.0f, 0.0f, 0.0f};       // m, where the shown bicycle stands
const Vec3 kBackdropSpot{0.0f, 0.0f, -160.0f};    // m, the main menu's turntable
constexpr float kPlinthHeight = 0.25f;            // m, top of a plinth above the lawn

GameObject* Object(const char* name, fw::Transform* parent, Vec3 localPosition) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform().SetParent(parent, false);
    g->transform().SetLocalPosition(localPosition);
    return g;
}

void Look(GameObject* g, std::shared_ptr<fw::Mesh> mesh, Material* material, bool castShadows = true) {
    g->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<fw::MeshRenderer>();
    r->material = material;
    r->castShadows = castShadows;
}

Material* Lit(const char* name, Color c) { return Material::Get(name, MaterialMode::Lit, c); }

/// The meshes every plinth and tree of the menu shares, made once per menu load.
struct SharedMeshes {
    std::shared_ptr<fw::Mesh> plinthBase = fw::meshes::Cylinder(1.0f, kPlinthHeight, 40);
    std::shared_ptr<fw::Mesh> plinthRim = fw::meshes::Torus(1.0f, 0.045f, 48, 8);
    std::shared_ptr<fw::Mesh> trunk = fw::meshes::Cylinder(0.18f, 2.0f, 10);
    std::shared_ptr<fw::Mesh> crown = fw::meshes::Sphere(1.3f, 14, 10);
    std::shared_ptr<fw::Mesh> crownTop = fw::meshes::Sphere(0.8f, 12, 8);
};

/// A round plinth with a bright rim, `radius` m across the middle: the stand of a showcase
/// bicycle and of the turntable.
GameObject* Plinth(const SharedMeshes& m, const char* name, fw::Transform* parent, Vec3 at, float radius) {
    GameObject* plinth = Object(name, parent, at);
    GameObject* base = Object("Base", &plinth->transform(), {0.0f, kPlinthHeight * 0.5f, 0.0f});
    base->transform().SetLocalScale({radius, 1.0f, radius});
    Look(base, m.plinthBase, Lit("MenuPlinth", Color::Rgb(196, 202, 214)));
    GameObject* rim = Object("Rim", &plinth->transform(), {0.0f, kPlinthHeight, 0.0f});
    rim->transform().SetLocalScale({radius, 1.0f, radius});
    Look(rim, m.plinthRim, Lit("MenuPlinthRim", Color::Rgb(255, 176, 32)), false);
    return plinth;
}

/// A round tree `size` times the usual: a trunk and two crowns, for the lawn's edge.
void Tree(const SharedMeshes& m, fw::Transform* parent, Vec3 at, float size) {
    GameObject* tree = Object("Tree", parent, at);
    tree->transform().SetLocalScale(Vec3(size));
    Look(Object("Trunk", &tree->transform(), {0.0f, 1.0f, 0.0f}), m.trunk, Lit("MenuTrunk", Color::Rgb(120, 82, 52)));
    Look(Object("Crown", &tree->transform(), {0.0f, 2.6f, 0.0f}), m.crown, Lit("MenuCrown", Color::Rgb(62, 150, 64)));
    Look(Object("Crown2", &tree->transform(), {0.5f, 3.4f, 0.2f}), m.crownTop,
         Lit("MenuCrownLight", Color::Rgb(92, 176, 70)));
}

/// A bicycle's physics-free model from its display template; warned and skipped when missing.
GameObject* DisplayModel(const BikeEntry& bike, fw::Transform* parent) {
    const fw::Template* t = fw::templates::Find(bike.displayTemplate);
    if (!t) {
        fw::log::Warning("The menu has no display model \"{}\" for the bicycle {}", bike.displayTemplate, bike.name);
        return nullptr;
    }
    GameObject* model = fw::Instantiate(*t, parent);
    model->transform().SetLocalPosition({0.0f, kPlinthHeight, 0.0f});
    return model;
}

/// The sparkle a showcase bicycle gives off when it comes into view.
GameObject* Sparkle(fw::Transform* parent) {
    GameObject* g = Object("Sparkle", parent, {0.0f, kPlinthHeight + 0.2f, 0.0f});
    auto* p = g->AddComponent<fw::ParticleSystem>();
    p->loop = false;
    p->duration = 0.3f;
    p->rateOverTime = 0.0f;
    p->burstCount = 48;
    p->startLifetime = 0.9f;
    p->startSpeed = 2.6f;
    p->startSize = 0.12f;
    p->startColor = Color::Rgb(255, 214, 90);
    return g;
}

void BuildSkyAndLawn() {
    fw::RenderSettings::Reset();
    fw::RenderSettings::skyTopColor = Color::Rgb(70, 140, 225);
    fw::RenderSettings::skyHorizonColor = Color::Rgb(200, 226, 246);
    fw::RenderSettings::fogColor = Color::Rgb(200, 226, 246);
    fw::RenderSettings::fogStartDistance = 30.0f;
    fw::RenderSettings::fogEndDistance = 110.0f;

    GameObject* sun = GameObject::Create("MenuSun");
    sun->transform().LookAt(-Vec3(0.55f, 0.9f, 0.45f));
    auto* light = sun->AddComponent<fw::Light>();
    light->color = {1.0f, 0.93f, 0.80f, 1.0f};
    light->intensity = 1.05f;
    light->shadows = true;

    GameObject* lawn = Object("MenuLawn", nullptr, {0.0f, 0.0f, -80.0f});
    Look(lawn, fw::meshes::Plane(600.0f, 600.0f),
         world::PatternedMaterial("MenuLawnGrass", "checker", Color::Rgb(100, 168, 70), Color::Rgb(92, 158, 64), 4.0f), false);
}

/// The main menu's backdrop: the turntable (spun by carrotate) with the first bicycle, a dirt pad,
/// a ramp and trees around, and the camera that frames it for the window's shape.
GameObject* BuildBackdrop(const SharedMeshes& m) {
    GameObject* stage = Object("MenuBackdrop", nullptr, kBackdropSpot);
    fw::Transform* s = &stage->transform();
    Look(Object("Pad", s, {0.0f, 0.01f, 0.0f}), fw::meshes::Cylinder(3.2f, 0.02f, 48),
         world::PatternedMaterial("MenuDirt", "noise", Color::Rgb(206, 160, 104), Color::Rgb(184, 136, 84), 2.0f), false);
    Plinth(m, "TurntableStand", s, {0.0f, 0.0f, 0.0f}, 1.15f);
    GameObject* turntable = Object("Turntable", s, {0.0f, 0.0f, 0.0f});
    turntable->AddComponent<carrotate>();
    if (!BikeCatalog().empty()) DisplayModel(BikeCatalog().front(), &turntable->transform());
    Look(Object("Ramp", s, {-5.5f, 0.0f, -3.0f}), fw::meshes::Wedge(2.4f, 3.2f, 1.0f),
         Lit("MenuRamp", Color::Rgb(240, 130, 40)));
    const Vec3 trees[] = {{-9, 0, -8}, {-4, 0, -14}, {13, 0, -17}, {10, 0, -7}, {14, 0, 2}, {-14, 0, 1}, {7, 0, -20}};
    for (const Vec3& at : trees) Tree(m, s, at, 1.0f + 0.08f * at.x * at.x / 100.0f);

    GameObject* cam = GameObject::Create("BackdropCamera");
    cam->AddComponent<fw::Camera>()->fieldOfView = 50.0f;
    auto* framing = cam->AddComponent<BackdropFraming>();
    framing->subject = &turntable->transform();
    framing->LateUpdate();  // in place from the first frame
    return cam;
}

/// The shop's stage: the row of every bicycle on its plinth under `carsParent`, trees around the
/// shown spot, the pivot and the orbiting camera (off until the shop shows).
GameObject* BuildShowcase(const SharedMeshes& m, VehicleSelection& selection) {
    GameObject* row = Object("CarsParent", nullptr, kShowcaseSpot);
    const std::vector<BikeEntry>& bikes = BikeCatalog();
    for (size_t i = 0; i < bikes.size(); ++i) {
        const Vec3 at{kRowStep * static_cast<float>(i), 0.0f, 0.0f};
        Plinth(m, "Plinth", &row->transform(), at, 1.1f);
        GameObject* vehicle = Object(("Vehicle" + std::to_string(i)).c_str(), &row->transform(), at);
        Sparkle(&vehicle->transform());  // first child: played when the bicycle is shown
        vehicle->AddComponent<fw::Animator>()->AddParameter("trig", fw::AnimatorParameterType::Trigger);
        vehicle->AddComponent<ShowcaseHop>();
        DisplayModel(bikes[i], &vehicle->transform());
        selection.vehicles.emplace_back(vehicle);
    }
    selection.carsParent = &row->transform();
    selection.targetPos = kShowcaseSpot;

    GameObject* scenery = Object("ShowcaseScenery", nullptr, kShowcaseSpot);
    Look(Object("Stage", &scenery->transform(), {0.0f, 0.01f, 0.0f}), fw::meshes::Cylinder(7.0f, 0.02f, 64),
         world::PatternedMaterial("MenuStage", "noise", Color::Rgb(150, 140, 128), Color::Rgb(132, 122, 110), 1.5f), false);
    const Vec3 trees[] = {{-12, 0, 14}, {-4, 0, 18}, {6, 0, 16}, {14, 0, 10}, {-16, 0, -6}, {16, 0, -9}, {2, 0, -18}};
    for (const Vec3& at : trees) Tree(m, &scenery->transform(), at, 1.1f);

    GameObject* pivot = Object("VehicleRoot", nullptr, kShowcaseSpot + Vec3(0.0f, 0.9f, 0.0f));
    GameObject* cam = GameObject::Create("ShowcaseCamera");
    // Framed so the bicycle and rider stand in the clear middle, between the name and the buttons.
    cam->transform().SetPosition(kShowcaseSpot + Vec3(-3.3f, 1.45f, 1.9f));
    cam->transform().LookAt(kShowcaseSpot + Vec3(0.0f, 0.95f, 0.0f));
    auto* c = cam->AddComponent<fw::Camera>();
    c->depth = 1.0f;
    c->fieldOfView = 60.0f;
    cam->AddComponent<SelectionCamMovemoment>()->vehicleRoot = &pivot->transform();
    cam->AddComponent<ShowcaseFraming>()->pivot = &pivot->transform();
    cam->SetActive(false);
    return cam;
}

}  // namespace

void BuildMenuWorld(MainMenu& menu) {
    BuildSkyAndLawn();
    const SharedMeshes meshes;
    GameObject* backdropCamera = BuildBackdrop(meshes);
    GameObject* showcaseCamera = nullptr;
    VehicleSelection* selection =
        menu.vehicleSelectionPanel ? menu.vehicleSelectionPanel->GetComponent<VehicleSelection>() : nullptr;
    if (selection) showcaseCamera = BuildShowcase(meshes, *selection);
    auto* cut = GameObject::Create("MenuCameras")->AddComponent<MenuCameraCut>();
    cut->shopPanel = menu.vehicleSelectionPanel;
    cut->showcaseCamera = showcaseCamera;
    cut->backdropCamera = backdropCamera;
}

}  // namespace content::menu
