/*
 * Turns a level's trigger volumes into game objects with trigger colliders and looks, and lowers
 * the ground where water lies. DigWater edits the height grid and BuildTriggerVolumes only reads
 * it, so digging belongs first: the feet of gates and arches are taken from those heights.
 * Building makes an object with its collider and scripts, then AddLook picks meshes by tag and
 * hangs them on it as children. One SharedLooks serves the whole build, so repeated pickups share
 * meshes. Lap triggers are linked last, once the objects exist.
 */
#include "content/world/TriggerVolumes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/Landmarks.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldMotions.h"
#include "content/world/ZoneMarkings.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ride/CheckpointTrigger.h"
#include "ride/LapTriggerScript.h"

namespace world {
namespace {

using fw::Color;
using fw::GameObject;
using fw::Vec3;

// m: each pickup is a draw of its own (it goes when taken), so a course strewn with them shows
// the near ones; a rider sees a line of coins well before reaching it all the same.
constexpr float kPickupsDistance = 90.0f;

GameObject* Drawn(const char* name, GameObject* parent, std::shared_ptr<fw::Mesh> mesh, fw::Material* material,
                  bool castShadows = true, float drawDistance = 0.0f) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    // Must come before the move below, which leaves `mesh` empty.
    mesh->releaseAfterUpload = true;
    g->AddComponent<fw::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<fw::MeshRenderer>();
    r->material = material;
    r->castShadows = castShadows;
    r->drawDistance = drawDistance;
    return g;
}

/// The meshes every volume of a kind shares.
struct SharedLooks {
    explicit SharedLooks(const Look& look) : look(look), small(std::min(kPickupsDistance, SmallThingsDistance(look.fogDistance))) {}
    const Look& look;
    float small;  // m: pickups and flags are drawn within this of the camera
    std::map<float, std::shared_ptr<fw::Mesh>> coins;
    std::shared_ptr<fw::Mesh> pennant, balloons;
    std::vector<std::shared_ptr<fw::Mesh>> gifts;

    std::shared_ptr<fw::Mesh> Coin(float radius) {
        // Keyed by the exact radius, so coins of equal size share one mesh; a new key starts as a
        // null pointer and is filled here.
        auto& c = coins[radius];
        if (!c) c = CoinMesh(radius);
        return c;
    }
    std::shared_ptr<fw::Mesh> Gift(size_t k) {
        if (gifts.empty()) {
            const Color papers[] = {look.accent, Color::Rgb(70, 150, 240), Color::Rgb(120, 200, 90), Color::Rgb(170, 90, 210)};
            for (const Color& p : papers) gifts.push_back(GiftMesh(0.75f, p, Color::Rgb(255, 222, 80)));
        }
        // Wraps round the four papers: k = 5 gives the second one, blue.
        return gifts[k % gifts.size()];
    }
    std::shared_ptr<fw::Mesh> Pennant() { return pennant ? pennant : (pennant = PennantMesh(look.accent)); }
    std::shared_ptr<fw::Mesh> Balloons() { return balloons ? balloons : (balloons = BalloonsMesh(1.4f, look)); }
};

/// The volume's reach along its own x (half its width) and its bottom, for gates and arches.
float HalfWidth(const TriggerVolume& t) { return t.shape == VolumeShape::box ? 0.5f * t.size.x : t.radius; }
// Volumes have their origin at their centre, so in local y this is the top and its negative the
// bottom.
float HalfHeight(const TriggerVolume& t) { return t.shape == VolumeShape::box ? 0.5f * t.size.y : t.radius; }

/// Static parts of a marker, in the volume's own frame, put on the ground.
void Marker(GameObject* volume, const TriggerVolume& t, const GroundGrid& ground, SharedLooks& looks) {
    fw::Mesh mesh;
    const Vec3 c = t.center;
    // One height, taken under the centre, serves both sides. With the centre at y 3 over ground at
    // 1, foot is -2.2; a box 4 m high has its top at 2.6, so an arch stands 4.8 m tall.
    const float foot = ground.HeightAt(c.x, c.z) - 0.2f - c.y;  // local y of the ground under the centre
    const float top = HalfHeight(t) + 0.6f;
    // The posts stand 0.4 m outside the volume on each side: a box 6 m wide gets an arch 6.8 m
    // wide.
    const float w = HalfWidth(t) + 0.4f;
    const glm::mat4 base = glm::translate(glm::mat4(1.0f), {0, foot, 0});
    if (t.tag == "EndPoint") {
        AddArch(mesh, base, 2.0f * w, top - foot, looks.look, true);
    } else {
        for (float x : {-w, w}) {
            AddFlagPole(mesh, glm::translate(base, {x, 0, 0}), top - foot + 1.2f);
            // A flag is an object of its own because Sway moves it; poles and bunting stay still
            // and go into the single gate mesh.
            GameObject* flag = Drawn("Flag", volume, looks.Pennant(), PropMaterial(), true, looks.small);
            flag->transform().SetLocalPosition({x, top + 1.1f, 0});
            flag->transform().SetLocalEulerAngles({0, x < 0 ? 180.0f : 0.0f, 0});
            flag->AddComponent<Sway>();
        }
        // A strip of bunting between the poles' tops.
        const int flags = std::max(3, static_cast<int>(2.0f * w / 0.6f));
        for (int i = 0; i < flags; ++i) {
            const float x = -w + 2.0f * w * (i + 0.5f) / flags;
            // A parabola: no sag at the poles, where x is w or -w, and 0.35 m midway.
            const float sag = 0.35f * (1.0f - std::pow(x / w, 2.0f));
            const Vec3 a(x - 0.2f, top + 0.6f - sag, 0), b(x + 0.2f, top + 0.6f - sag, 0), d(x, top + 0.2f - sag, 0);
            const Color col = i % 2 ? looks.look.accent : Color::Rgb(255, 214, 64);
            AddTriangle(mesh, a, b, d, col);
            // The same triangle wound the other way, so the bunting shows from both sides.
            AddTriangle(mesh, a, d, b, col);
        }
    }
    Drawn("Gate", volume, std::make_shared<fw::Mesh>(std::move(mesh)), PropMaterial());
}

void WaterLook(GameObject* volume, const TriggerVolume& t, const Look& look) {
    // The surface: a sheet filling the volume's top, a little below it.
    auto mesh = std::make_shared<fw::Mesh>("Water");
    const float hx = t.shape == VolumeShape::box ? 0.5f * t.size.x : t.radius;
    const float hz = t.shape == VolumeShape::box ? 0.5f * t.size.z : t.radius;
    // hx is half the width, so cells come out 4 m wide or a little more: hx = 5 gives two cells of
    // 5 m. The floor of 1 keeps a small pond from having no surface.
    const int nx = std::max(1, static_cast<int>(hx / 2.0f)), nz = std::max(1, static_cast<int>(hz / 2.0f));
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            auto p = [&](int a, int b) { return Vec3(-hx + 2 * hx * a / nx, 0, -hz + 2 * hz * b / nz); };
            const Color c = (i + j) % 2 ? look.water : Shade(look.water, 0.96f);
            AddQuad(*mesh, p(i, j), p(i, j + 1), p(i + 1, j + 1), p(i + 1, j), c);
        }
    GameObject* surface = Drawn("Surface", volume, mesh, WaterMaterial(), false);
    // The same height that DigWater measures the bed from, here relative to the centre; change
    // both together.
    surface->transform().SetLocalPosition({0, HalfHeight(t) - t.surfaceBelowTop, 0});
    surface->AddComponent<WaterSurface>()->material = WaterMaterial();
}

void AddLook(GameObject* volume, const TriggerVolume& t, size_t k, const GroundGrid& ground, SharedLooks& looks) {
    if (t.tag == "Coin") {
        // A sphere's coin is three quarters of its radius, within limits: 0.8 gives 0.6, while 3
        // gives 2.25 and is cut to 1.5. A box has no radius to go by and gets 0.4.
        Drawn("Coin", volume, looks.Coin(std::clamp(t.shape == VolumeShape::sphere ? t.radius * 0.75f : 0.4f, 0.2f, 1.5f)),
              PropMaterial(), true, looks.small)
            ->AddComponent<Spin>();
    } else if (t.tag == "Gift") {
        GameObject* g = Drawn("Gift", volume, looks.Gift(k), PropMaterial(), true, looks.small);
        auto* spin = g->AddComponent<Spin>();
        spin->degreesPerSecond = 45.0f;
        spin->bobHeight = 0.08f;
    } else if (t.tag == "CheckPoint" || t.tag == "EndPoint") {
        Marker(volume, t, ground, looks);
    } else if (t.tag == "Water") {
        WaterLook(volume, t, looks.look);
    } else if (t.tag == "Dancing") {
        GameObject* b = Drawn("Balloons", volume, looks.Balloons(), PropMaterial(), true, looks.small);
        // Lowered from the centre to the volume's bottom.
        b->transform().SetLocalPosition({0, -HalfHeight(t), 0});
        b->AddComponent<Sway>()->degrees = 20.0f;
    } else if (auto markings = ZoneMarkings(t, looks.look)) {
        Drawn("Markings", volume, std::move(markings), PropMaterial(), false);
    }
    // Position triggers are felt, not seen.
}

std::string NameOf(const TriggerVolume& t, std::map<std::string, int>& counts) {
    // Counts volumes with an id too, so of three coins where only the second has one, the others
    // are Coin0 and Coin2. Numbers follow build order, not file order.
    const int n = counts[t.tag]++;
    return t.id.empty() ? t.tag + std::to_string(n) : t.id;
}

}  // namespace

void DigWater(const std::vector<TriggerVolume>& triggers, GroundGrid& ground) {
    for (const TriggerVolume& t : triggers) {
        if (t.tag != "Water") continue;
        // World height of the water: centre at 2, 4 m high and 0.5 below the top gives 3.5, so the
        // bed is dug to 2.5.
        const float surface = t.center.y + HalfHeight(t) - t.surfaceBelowTop;
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.center) * glm::mat4_cast(fw::Euler(t.rotation));
        const float hx = t.shape == VolumeShape::box ? 0.5f * t.size.x : t.radius;
        const float hz = t.shape == VolumeShape::box ? 0.5f * t.size.z : t.radius;
        // The bed a metre under the surface, reaching just past the edge of the volume.
        for (float x = -hx; x <= hx + 0.01f; x += 1.5f)
            for (float z = -hz; z <= hz + 0.01f; z += 1.5f) {
                // Only x and z are used from the turned point; the bed has one height throughout.
                const Vec3 at = Vec3(m * glm::vec4(x, 0, z, 1));
                ground.Dig({at.x, at.z}, 1.2f, 2.5f, surface - 1.0f);
            }
    }
}

std::vector<GameObject*> BuildTriggerVolumes(const LevelData& level, const GroundGrid& ground, const TriggerParents& parents) {
    // Indexed as level.triggers is, whatever the build order. An entry stays null for a position
    // trigger that checkPointsForPosition doesn't list.
    std::vector<GameObject*> out(level.triggers.size(), nullptr);
    // Checkpoints in file order, position triggers in lap order, then the rest: so child k of
    // each parent is what the level's lists call k.
    std::vector<size_t> order;
    for (size_t i = 0; i < level.triggers.size(); ++i)
        if (level.triggers[i].tag == "CheckPoint") order.push_back(i);
    // These are indices into level.triggers and are used unchecked, so they must be in range.
    for (int i : level.levelInfo.checkPointsForPosition) order.push_back(static_cast<size_t>(i));
    for (size_t i = 0; i < level.triggers.size(); ++i) {
        const std::string& tag = level.triggers[i].tag;
        // A free-ride world's position triggers would not be chained: the loader refuses them.
        if (tag != "CheckPoint" && tag != "CPPosition") order.push_back(i);
    }
    SharedLooks looks(level.look);
    std::map<std::string, int> counts;
    for (size_t i : order) {
        const TriggerVolume& t = level.triggers[i];
        GameObject* parent = t.tag == "CheckPoint" ? parents.checkPoints : t.tag == "CPPosition" ? parents.positions : parents.others;
        GameObject* g = GameObject::Create(NameOf(t, counts), &parent->transform());
        g->SetTag(t.tag);
        g->transform().SetPosition(t.center);
        if (t.shape == VolumeShape::box) {
            // Only boxes are turned; a sphere's object keeps its parent's orientation, and so does
            // its look.
            g->transform().SetEulerAngles(t.rotation);
            auto* box = g->AddComponent<fw::BoxCollider>();
            box->size = t.size;
            box->isTrigger = true;
        } else {
            auto* sphere = g->AddComponent<fw::SphereCollider>();
            sphere->radius = t.radius;
            sphere->isTrigger = true;
        }
        if (t.tag == "CheckPoint") {
            // The respawn target is the volume's first child.
            GameObject* target = GameObject::Create("Target", &g->transform());
            // Set after the volume itself is placed and turned, since moving the parent later
            // would carry the target along.
            target->transform().SetPosition(t.targetPos.position);
            target->transform().SetEulerAngles(t.targetPos.rotation);
            g->AddComponent<CheckpointTrigger>()->targetPos = &target->transform();
        }
        if (t.tag == "CPPosition") g->AddComponent<LapTriggerScript>();
        // Runs after the target is made, as the looks are children too and would otherwise take
        // the first place. NameOf has already raised the count, so the first gift gets k = 1.
        AddLook(g, t, static_cast<size_t>(counts[t.tag]), ground, looks);
        out[i] = g;
    }
    for (size_t i = 0; i < level.triggers.size(); ++i) {
        const TriggerVolume& t = level.triggers[i];
        // A second pass, because a trigger may point to one built after it, as when the last leads
        // back to the first. A negative nextTrigger leaves the link unset.
        if (t.tag == "CPPosition" && t.nextTrigger >= 0 && out[i])
            out[i]->GetComponent<LapTriggerScript>()->nextTrigger = out[static_cast<size_t>(t.nextTrigger)];
    }
    return out;
}

}  // namespace world
