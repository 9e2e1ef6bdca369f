/*
 * Turns a level's list of props into geometry and colliders, and fills the remaining open ground
 * with plants and rocks. BuildProps works out a height and a matrix for each listed prop, then
 * hands them to a small function per kind that appends to a mesh of the batch; Block adds the
 * collider where the kind has one. ScatterScenery walks a jittered grid, drops spots near the
 * track, triggers or listed props, and uses the same shape functions. The merged pieces are not
 * drawn until the caller runs Emit on the batch, while colliders and swaying pennants are made as
 * objects at once.
 */
#include "content/world/Props.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/Landmarks.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "content/world/WorldMotions.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace world {
namespace {

using fw::Color;
using fw::Vec3;

// About this many spots are tried for scattered pieces on any ground: what the renderer costs
// (time and memory) goes with the triangles in view, so a bigger world spreads them thinner.
constexpr float kScatterPieces = 200.0f;

glm::mat4 Move(const glm::mat4& m, Vec3 p) { return glm::translate(m, p); }

void Tree(fw::Mesh& m, const glm::mat4& at, const Look& look, unsigned seed) {
    const Color bark = Shade(look.wood, 0.55f);
    AddFrustum(m, at, 0.28f, 0.18f, 2.4f, 5, bark, false);
    const Color leaf = Shade(look.foliage, 0.9f + 0.25f * Hash01(seed));
    // Before jitter the crown's lowest corners are at 3.4 - 0.85 * 1.6, about 2.0, below the
    // trunk's top at 2.4. That hides the open end of the uncapped trunk.
    AddLump(m, Move(at, {0, 3.4f, 0}), {1.8f, 1.6f, 1.8f}, 0.22f, seed, leaf, true);
    AddLump(m, Move(at, {0.5f, 4.5f, -0.3f}), {1.0f, 0.9f, 1.0f}, 0.2f, seed + 2, Shade(leaf, 1.08f), true);
}

void Pine(fw::Mesh& m, const glm::mat4& at, const Look& look, unsigned seed) {
    AddFrustum(m, at, 0.22f, 0.16f, 1.4f, 4, Shade(look.wood, 0.5f), false);
    const Color needles = Shade(Mix(look.foliage, Color::Rgb(30, 90, 60), 0.45f), 0.9f + 0.2f * Hash01(seed));
    // The three cones overlap (1.0 to 3.6, 2.4 to 4.7, 3.7 to 5.6) and get lighter towards the
    // top. Only the lowest has a face underneath.
    AddFrustum(m, Move(at, {0, 1.0f, 0}), 1.8f, 0.0f, 2.6f, 6, needles, true);
    AddFrustum(m, Move(at, {0, 2.4f, 0}), 1.4f, 0.0f, 2.3f, 6, Shade(needles, 1.06f), false);
    AddFrustum(m, Move(at, {0, 3.7f, 0}), 0.95f, 0.0f, 1.9f, 6, Shade(needles, 1.12f), false);
}

void Bush(fw::Mesh& m, const glm::mat4& at, const Look& look, unsigned seed) {
    const Color leaf = Shade(look.foliage, 1.0f + 0.2f * Hash01(seed));
    AddLump(m, Move(at, {0, 0.45f, 0}), {0.9f, 0.65f, 0.85f}, 0.28f, seed, leaf, true);
}

void Rock(fw::Mesh& m, const glm::mat4& at, const Look& look, unsigned seed) {
    // Left faceted. Even with the smallest push, 0.7, its lowest corners reach about 0.1 below the
    // prop's origin, so it looks bedded in the ground.
    AddLump(m, Move(at, {0, 0.25f, 0}), {0.9f, 0.6f, 0.75f}, 0.3f, seed, Shade(look.rock, 0.9f + 0.2f * Hash01(seed)));
}

void Tuft(fw::Mesh& m, const glm::mat4& at, const Look& look, unsigned seed) {
    const Color blade = Shade(look.grass, 0.8f + 0.3f * Hash01(seed));
    for (int i = 0; i < 3; ++i) {
        // Three blades about a third of a turn apart, each turned by up to 0.8 radians more so
        // that tufts differ.
        const float a = 2.1f * i + Hash01(seed + i) * 0.8f;
        const Vec3 d(std::sin(a), 0, std::cos(a));
        const Vec3 side(d.z * 0.07f, 0, -d.x * 0.07f);
        const Vec3 base = d * 0.08f, tip = d * 0.3f + Vec3(0, 0.45f + 0.2f * Hash01(seed + 9 + i), 0);
        auto p = [&](Vec3 v) { return Vec3(at * glm::vec4(v, 1)); };
        AddTriangle(m, p(base - side), p(base + side), p(tip), blade);
        // The same blade wound the other way, so it is seen from behind too, a little darker.
        AddTriangle(m, p(base - side), p(tip), p(base + side), Shade(blade, 0.9f));
    }
}

void FenceRun(fw::Mesh& m, const glm::mat4& at, const Look& look) {
    const Color post = Shade(look.wood, 0.7f), rail = Mix(look.wood, Color::White(), 0.6f);
    for (float x : {-2.0f, 0.0f, 2.0f}) AddBox(m, Move(at, {x, 0.6f, 0}), {0.14f, 1.2f, 0.14f}, post);
    // The rails sit on the +z side and bite 0.015 into the posts, so no gap shows between them.
    for (float y : {0.5f, 0.95f}) AddBox(m, Move(at, {0, y, 0.08f}), {4.2f, 0.12f, 0.05f}, rail);
}

void Barrier(fw::Mesh& m, const glm::mat4& at, const Look& look) {
    // A striped block along x, wider at its foot.
    for (int i = 0; i < 4; ++i) {
        const Color c = i % 2 ? Color::Rgb(245, 245, 240) : look.accent;
        const float x = -0.75f + 0.5f * i;
        AddBox(m, Move(at, {x, 0.2f, 0}), {0.5f, 0.4f, 0.6f}, Shade(c, 0.9f));
        AddBox(m, Move(at, {x, 0.6f, 0}), {0.5f, 0.4f, 0.35f}, c);
    }
}

void Cone(fw::Mesh& m, const glm::mat4& at) {
    const Color orange = Color::Rgb(250, 120, 30);
    AddBox(m, Move(at, {0, 0.02f, 0}), {0.42f, 0.04f, 0.42f}, orange);
    AddFrustum(m, at, 0.17f, 0.02f, 0.7f, 8, orange);
    // The white band follows the cone's slope about 0.006 outside it: the cone is 0.106 wide at
    // height 0.3 and the band 0.112. With equal radii the two surfaces would flicker through each
    // other.
    AddFrustum(m, Move(at, {0, 0.3f, 0}), 0.112f, 0.085f, 0.12f, 8, Color::Rgb(245, 245, 245), false);
}

void HayBale(fw::Mesh& m, const glm::mat4& at) {
    // Turning by -90 degrees about z lays the cylinder's y axis along +x. Starting at x = -0.6
    // centres its 1.2 length, and lifting it by its radius rests it on the ground.
    const glm::mat4 lying = glm::rotate(Move(at, {-0.6f, 0.6f, 0}), glm::radians(-90.0f), Vec3(0, 0, 1));
    AddFrustum(m, lying, 0.6f, 0.6f, 1.2f, 10, Color::Rgb(222, 186, 96));
}

void Banner(fw::Mesh& m, const glm::mat4& at, const Look& look) {
    for (float x : {-2.0f, 2.0f}) AddFrustum(m, Move(at, {x, 0, 0}), 0.07f, 0.05f, 2.6f, 5, Color::Rgb(235, 235, 230));
    AddBox(m, Move(at, {0, 2.15f, 0}), {4.0f, 0.8f, 0.04f}, look.accent);
    // Thicker than the cloth by 0.01 on each side, so the stripe shows from the front and the
    // back.
    AddBox(m, Move(at, {0, 2.15f, 0}), {3.4f, 0.22f, 0.06f}, Color::Rgb(250, 250, 250));
}

/// A collider for a prop a rider can hit: a box in the prop's frame.
void Block(fw::GameObject* parent, const Prop& p, float y, Vec3 centre, Vec3 size) {
    // `y` is the height BuildProps settled on, which may differ from the one in the file. Centre
    // and size are given at scale 1, since the object's own scale applies to them.
    fw::GameObject* g = fw::GameObject::Create(p.id.empty() ? p.kind : p.id, &parent->transform());
    g->transform().SetPosition({p.pose.position.x, y, p.pose.position.z});
    g->transform().SetEulerAngles(p.pose.rotation);
    g->transform().SetLocalScale(Vec3(p.scale));
    auto* box = g->AddComponent<fw::BoxCollider>();
    box->center = centre;
    box->size = size;
}

}  // namespace

void BuildProps(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch) {
    const Look& look = level.look;
    fw::Mesh& landmarks = batch.Target(PropMaterial(), true);
    fw::Mesh& sky = batch.Target(SceneryMaterial(), false);
    const float small = SmallThingsDistance(look.fogDistance), trees = TreesDistance(look.fogDistance);
    std::shared_ptr<fw::Mesh> pennant;
    for (size_t i = 0; i < level.props.size(); ++i) {
        const Prop& p = level.props[i];
        // The seed comes from the place in the list, so the same level looks the same each time,
        // but inserting a prop changes the look of those after it. The wide step keeps small
        // offsets such as seed + 2 from meeting the next prop's seed.
        const unsigned seed = static_cast<unsigned>(i * 7919u + 17u);
        const bool cloud = p.kind == "cloud";
        // Props stand on the ground where the file puts them below it. What grows or lies on the
        // land stands on it wherever the file says: the land is shaped under the track after the
        // designer placed them, and a rock left in the air where a bank was cut away looks broken.
        const bool natural = p.kind == "tree" || p.kind == "pine" || p.kind == "bush" || p.kind == "rock" ||
                             p.kind == "grassTuft";
        const float groundY = ground.HeightAt(p.pose.position.x, p.pose.position.z) - 0.05f;
        // With the ground at 2.0, a fence filed at 0 is raised to 1.95, one filed at 5 stays at 5,
        // and a tree goes to 1.95 in both cases. Clouds keep the height in the file.
        const float y = cloud ? p.pose.position.y : natural ? groundY : std::max(p.pose.position.y, groundY);
        const glm::mat4 at = glm::scale(glm::translate(glm::mat4(1.0f), {p.pose.position.x, y, p.pose.position.z}) *
                                            glm::mat4_cast(fw::Euler(p.pose.rotation)),
                                        Vec3(p.scale));
        const Vec3 where(p.pose.position.x, y, p.pose.position.z);
        // Both meshes are fetched for every prop, whatever its kind; one left empty is skipped by
        // Emit. Trees cast shadows, the small things do not.
        fw::Mesh& tree = batch.Near(PropMaterial(), true, where, trees);
        fw::Mesh& thing = batch.Near(PropMaterial(), false, where, small);
        fw::Mesh& tuft = thing;
        const std::string& k = p.kind;
        // The comma keeps shape and collider in one branch. A kind that matches no branch adds
        // nothing.
        if (k == "tree") Tree(tree, at, look, seed), Block(parent, p, y, {0, 1.2f, 0}, {0.5f, 2.4f, 0.5f});
        else if (k == "pine") Pine(tree, at, look, seed), Block(parent, p, y, {0, 1.0f, 0}, {0.45f, 2.0f, 0.45f});
        else if (k == "bush") Bush(thing, at, look, seed);
        else if (k == "rock") Rock(thing, at, look, seed), Block(parent, p, y, {0, 0.25f, 0}, {1.4f, 0.9f, 1.2f});
        else if (k == "grassTuft") Tuft(tuft, at, look, seed);
        else if (k == "fence") FenceRun(thing, at, look), Block(parent, p, y, {0, 0.6f, 0}, {4.2f, 1.2f, 0.2f});
        else if (k == "barrier") Barrier(thing, at, look), Block(parent, p, y, {0, 0.4f, 0}, {2.0f, 0.8f, 0.6f});
        else if (k == "cone") Cone(thing, at);
        else if (k == "hayBale") HayBale(thing, at), Block(parent, p, y, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
        else if (k == "cloud") AddCloud(sky, at, seed);
        else if (k == "banner") Banner(landmarks, at, look);
        else if (k == "startArch" || k == "finishArch") {
            AddArch(landmarks, at, 9.0f, 4.5f, look, k == "finishArch");
            // One box per post leaves the way through the arch open.
            for (float x : {-4.5f, 4.5f}) Block(parent, p, y, {x, 2.25f, 0}, {0.6f, 4.5f, 0.6f});
        } else if (k == "flag") {
            AddFlagPole(thing, at, 3.2f);
            // Made at the first flag and shared by the later ones, which works because the accent
            // is the same for the whole level.
            if (!pennant) pennant = PennantMesh(look.accent);
            fw::GameObject* g = fw::GameObject::Create(p.id.empty() ? "Flag" : p.id, &parent->transform());
            // Going through `at` lets the prop's scale raise the pennant along with the pole: at
            // scale 2 it hangs 6.2 above the foot.
            g->transform().SetPosition(Vec3(at * glm::vec4(0, 3.1f, 0, 1)));
            g->transform().SetEulerAngles(p.pose.rotation);
            g->transform().SetLocalScale(Vec3(p.scale));
            pennant->releaseAfterUpload = true;
            g->AddComponent<fw::MeshFilter>()->mesh = pennant;
            auto* drawn = g->AddComponent<fw::MeshRenderer>();
            drawn->material = PropMaterial();
            // Set by hand, because this object does not pass through the batch, which does it for
            // the merged pieces.
            drawn->drawDistance = small;
            g->AddComponent<Sway>();
        }
    }
}

void ScatterScenery(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch) {
    fw::GameObject* solid = fw::GameObject::Create("Scenery", &parent->transform());
    // The boxes hang on one object that is never turned, so they stay in line with its axes
    // however the tree is rotated.
    auto block = [&](Vec3 centre, Vec3 size) {
        auto* box = solid->AddComponent<fw::BoxCollider>();
        box->center = centre;
        box->size = size;
    };
    const Look& look = level.look;
    // Scattered pieces cast no shadow (the shadow pass would draw them all again); a patch of
    // shade at each tree's foot stands in for it.
    const float small = SmallThingsDistance(look.fogDistance), trees = TreesDistance(look.fogDistance);
    auto shadeDisc = [&](fw::Mesh& flat, Vec3 at, float radius) {
        const Color shade = Shade(look.grass, 0.62f);
        const uint32_t base = static_cast<uint32_t>(flat.positions.size());
        // The patch starts from a point 0.05 below the ground, so 0.07 up puts it 0.02 above the
        // sampled height. The sideways shift makes it read as a cast shadow.
        const Vec3 c = at + Vec3(0.4f, 0.07f, 0.4f);
        for (int i = 0; i <= 5; ++i) {
            const float a = 1.2566f * i;
            // Vertices 0 to 4 are the rim, 72 degrees apart, and vertex 5 is the centre.
            flat.positions.push_back(i == 5 ? c : c + radius * Vec3(std::sin(a), 0, std::cos(a)));
            flat.normals.push_back({0, 1, 0});
            flat.uvs.push_back({0, 0});
            flat.colors.push_back(shade);
        }
        // The rim runs clockwise seen from above (+z towards +x): (centre, this, next) faces up.
        for (uint32_t i = 0; i < 5; ++i) flat.indices.insert(flat.indices.end(), {base + 5, base + i, base + (i + 1) % 5});
    };
    const fw::Vec2 lo = ground.origin() + fw::Vec2(4.0f), hi = ground.extent() - fw::Vec2(4.0f);
    // Spacing grows with the ground so a big world keeps to about as many pieces as a small one.
    const float area = std::max(1.0f, (hi.x - lo.x) * (hi.y - lo.y));
    // 500 m by 500 m gives sqrt(250000 / 200), about 35 m between spots. Below 12800 square metres
    // the 8 m floor takes over and fewer than 200 spots are tried.
    const float spacing = std::max(8.0f, std::sqrt(area / kScatterPieces));
    auto clearOf = [&](Vec3 p, float room) {
        for (const TriggerVolume& t : level.triggers) {
            // Distances are measured on the ground plane, with a circle around each thing. A box
            // trigger counts half its longer side: 4 by 10 with a room of 4 keeps 9 m clear.
            const float r = (t.shape == VolumeShape::box ? 0.5f * std::max(t.size.x, t.size.z) : t.radius) + room;
            if (std::hypot(p.x - t.center.x, p.z - t.center.z) < r) return false;
        }
        for (const TrackPiece& tp : level.track) {
            if (tp.type == TrackPieceType::wall) continue;
            if (!tp.points.empty()) continue;  // curves: the worn ground tells
            // A piece 6 long, 4 wide and 1.5 high with a room of 1.5 keeps 6 + 4.5 + 1.5 = 12 m
            // clear.
            const float r = std::max(tp.length, tp.width) + 3.0f * tp.height + room;
            if (std::hypot(p.x - tp.pose.position.x, p.z - tp.pose.position.z) < r) return false;
        }
        for (const Prop& pr : level.props)
            if (std::hypot(p.x - pr.pose.position.x, p.z - pr.pose.position.z) < room + 1.0f) return false;
        return true;
    };
    // Counts grid spots, including those skipped below, so dropping one spot does not change what
    // grows on the others.
    unsigned n = 0;
    for (float z = lo.y; z < hi.y; z += spacing)
        for (float x = lo.x; x < hi.x; x += spacing, ++n) {
            const float px = x + spacing * Hash01(n * 3u + 1u), pz = z + spacing * Hash01(n * 3u + 2u);
            const float fi = (px - ground.origin().x) / ground.cellSize(), fj = (pz - ground.origin().y) / ground.cellSize();
            // Jitter can carry a spot up to one spacing past the last grid step, so the index is
            // held within the ground's columns, and likewise for the rows.
            const int i = std::clamp(static_cast<int>(std::round(fi)), 0, ground.columns() - 1);
            const int j = std::clamp(static_cast<int>(std::round(fj)), 0, ground.rows() - 1);
            const float pick = Hash01(n * 3u + 3u);
            const bool big = pick < 0.36f;
            // Keep the track and its verges clear: big things further off.
            if (ground.Worn(i, j) > (big ? 0.0f : 0.15f)) continue;
            const Vec3 p(px, ground.HeightAt(px, pz) - 0.05f, pz);
            if (!clearOf(p, big ? 4.0f : 1.5f)) continue;
            const float s = 0.75f + 0.6f * Hash01(n * 7u + 5u);
            const glm::mat4 at = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), 6.283f * Hash01(n * 5u),
                                                        Vec3(0, 1, 0)),
                                            Vec3(s));
            // The trunk's box stands on p: its centre is half of its 2.4 height up, both scaled by
            // s.
            if (big) block(p + Vec3(0, 1.2f * s, 0), Vec3(0.5f, 2.4f, 0.5f) * s);
            fw::Mesh& near = batch.Near(PropMaterial(), false, p, big ? trees : small);
            if (big) shadeDisc(near, p, 1.8f * s);
            // Of the spots left, the shares are 18% trees, 18% pines, 14% bushes, 10% rocks and
            // 40% tufts. The 0.36 here has to match the one behind `big`, or bushes would get
            // trunk boxes and shade.
            if (pick < 0.18f) Tree(near, at, look, n);
            else if (pick < 0.36f) Pine(near, at, look, n);
            else if (pick < 0.5f) Bush(near, at, look, n);
            else if (pick < 0.6f) Rock(near, at, look, n);
            else Tuft(near, at, look, n);
        }
}

}  // namespace world
