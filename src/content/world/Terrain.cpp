#include "content/world/Terrain.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"

namespace world {
namespace {

using fw::Color;
using fw::Vec2;
using fw::Vec3;

constexpr int kMostDrawnCells = 40000;   // the drawn ground skips samples beyond this many cells
constexpr float kFenceInset = 1.2f;      // m inside the ground's edge
constexpr float kWallInset = 1.5f;       // m: the walls' inner faces, just in front of the fence
constexpr float kWallThickness = 3.0f;   // m: several physics sub-steps of the fastest bicycle
constexpr float kPostSpacing = 3.0f;     // m

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Soft patches of lighter and darker grass, in world space so neighbouring pieces agree.
float Patches(float x, float z) {
    return 0.5f * std::sin(x * 0.061f + z * 0.043f) + 0.3f * std::sin(x * 0.13f - z * 0.097f + 1.3f) +
           0.2f * std::sin(x * 0.31f + z * 0.27f + 0.7f);
}

int DrawStep(const GroundGrid& g) {
    const double cells = static_cast<double>(g.columns() - 1) * (g.rows() - 1);
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(cells / kMostDrawnCells))));
}

Color GrassAt(const Look& look, float x, float z, float worn) {
    Color c = Mix(Shade(look.grass, 0.86f), Shade(look.grass, 1.08f), 0.5f + 0.5f * Patches(x, z));
    return Mix(c, Mix(look.dirt, look.grass, 0.45f), 0.55f * worn * worn);
}

}  // namespace

void BuildTerrain(fw::GameObject* parent, const GroundGrid& g, const Look& look, MeshBatch& batch) {
    fw::GameObject* ground = fw::GameObject::Create("Ground", &parent->transform());
    ground->SetTag("Ground");
    ground->transform().SetPosition({g.origin().x, 0.0f, g.origin().y});
    auto* field = ground->AddComponent<fw::HeightFieldCollider>();
    field->width = g.columns();
    field->depth = g.rows();
    field->cellSize = g.cellSize();
    field->heights = g.heights();

    // The faceted look: the collider's own triangles (the diagonal from sample (i + 1, j) to
    // (i, j + 1)), each shaded flat, steeper faces turning to bare earth.
    fw::Mesh& mesh = batch.Target(GroundMaterial(), false);
    const int step = DrawStep(g);
    auto point = [&](int i, int j) {
        i = std::min(i, g.columns() - 1), j = std::min(j, g.rows() - 1);
        return Vec3(g.origin().x + i * g.cellSize(), g.Sample(i, j), g.origin().y + j * g.cellSize());
    };
    auto colour = [&](Vec3 a, Vec3 b, Vec3 c, int i, int j) {
        const Vec3 centre = (a + b + c) / 3.0f;
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const float steep = Smooth((0.93f - std::abs(n.y)) / 0.2f);
        Color grass = GrassAt(look, centre.x, centre.z, g.Worn(std::min(i, g.columns() - 1), std::min(j, g.rows() - 1)));
        return Mix(grass, Mix(look.dirt, look.rock, 0.4f), 0.6f * steep);
    };
    for (int j = 0; j < g.rows() - 1; j += step)
        for (int i = 0; i < g.columns() - 1; i += step) {
            const Vec3 p00 = point(i, j), p10 = point(i + step, j), p01 = point(i, j + step), p11 = point(i + step, j + step);
            AddTriangle(mesh, p00, p01, p10, colour(p00, p01, p10, i, j));
            AddTriangle(mesh, p10, p01, p11, colour(p10, p01, p11, i + step, j + step));
        }
}

void BuildHorizon(const GroundGrid& g, const Look& look, MeshBatch& batch) {
    const Vec2 lo = g.origin(), hi = g.extent(), mid = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
    // The field's rim, walked round at the drawn ground's spacing so the seam has no cracks.
    const int step = DrawStep(g);
    std::vector<Vec2> rim;
    auto edge = [&](int count, auto at) {
        for (int k = 0; k < count; k += step) rim.push_back(at(k));
    };
    const float c = g.cellSize();
    edge(g.columns() - 1, [&](int i) { return Vec2(lo.x + i * c, lo.y); });
    edge(g.rows() - 1, [&](int j) { return Vec2(hi.x, lo.y + j * c); });
    edge(g.columns() - 1, [&](int i) { return Vec2(hi.x - i * c, hi.y); });
    edge(g.rows() - 1, [&](int j) { return Vec2(lo.x, hi.y - j * c); });

    const float far = std::max(450.0f, look.fogDistance * 1.4f);
    const float rings[] = {0.0f, 5.0f, 14.0f, 34.0f, 80.0f, 170.0f, 300.0f, far};
    std::vector<std::vector<Vec3>> ring;
    float edgeMean = 0.0f;
    for (const Vec2& p : rim) edgeMean += g.HeightAt(p.x, p.y);
    edgeMean /= static_cast<float>(rim.size());
    for (float d : rings) {
        std::vector<Vec3> points;
        for (const Vec2& p : rim) {
            // The same spot on a rectangle grown by d each way.
            const Vec2 rel = (p - mid) / half;
            const Vec2 at = mid + rel * (half + Vec2(d));
            const float angle = std::atan2(rel.y, rel.x);
            const float edgeY = g.HeightAt(p.x, p.y);
            const float hills = 0.55f + 0.3f * std::sin(3.0f * angle + 0.8f) + 0.15f * std::sin(7.0f * angle + 2.1f) +
                                0.1f * std::sin(13.0f * angle);
            float y = edgeY + (edgeMean - edgeY) * Smooth(d / 80.0f);
            y += 3.5f * Smooth(d / 14.0f);  // a bank behind the fence
            y += 55.0f * hills * Smooth((d - 40.0f) / 260.0f) * (d < far ? 1.0f : 0.6f);
            points.push_back({at.x, d == 0.0f ? edgeY - 0.02f : y, at.y});
        }
        ring.push_back(std::move(points));
    }
    fw::Mesh& mesh = batch.Target(SceneryMaterial(), false);
    for (size_t r = 0; r + 1 < ring.size(); ++r)
        for (size_t k = 0; k < rim.size(); ++k) {
            const size_t n = (k + 1) % rim.size();
            const Vec3 a = ring[r][k], b = ring[r][n], cc = ring[r + 1][n], d = ring[r + 1][k];
            const float far01 = static_cast<float>(r) / (ring.size() - 1);
            const Color col = Shade(GrassAt(look, a.x, a.z, 0.0f), 1.0f - 0.25f * far01);
            // The rim runs anticlockwise seen from above (x right, z up the page): (a, b, cc) faces up.
            AddTriangle(mesh, a, b, cc, col);
            AddTriangle(mesh, a, cc, d, Shade(col, 0.96f));
        }
    // A belt of pines on the bank: the world ends in woods, not in a line.
    const Color needles = Shade(look.foliage, 0.8f), trunk = Shade(look.wood, 0.6f);
    for (size_t k = 0; k < rim.size(); k += std::max<size_t>(1, static_cast<size_t>(std::round(6.0f / (c * step))))) {
        for (int row = 0; row < 2; ++row) {
            const unsigned seed = static_cast<unsigned>(k * 2 + row);
            const float d = 9.0f + 14.0f * row + 6.0f * Hash01(seed);
            const Vec2 rel = (rim[k] - mid) / half;
            const Vec2 at = mid + rel * (half + Vec2(d));
            const float y = g.HeightAt(rim[k].x, rim[k].y) + 3.5f * Smooth(d / 14.0f) - 0.3f;
            const float s = 0.8f + 0.7f * Hash01(seed + 77u);
            const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {at.x, y, at.y}), Vec3(s));
            AddFrustum(mesh, m, 0.25f, 0.2f, 1.2f, 5, trunk, false);
            AddFrustum(mesh, glm::translate(m, {0, 1.0f, 0}), 1.9f, 0.0f, 3.6f, 6, needles, false);
            AddFrustum(mesh, glm::translate(m, {0, 3.2f, 0}), 1.3f, 0.0f, 2.8f, 6, Shade(needles, 1.1f), false);
        }
    }
}

void BuildBoundary(fw::GameObject* parent, const GroundGrid& g, const Look& look, MeshBatch& batch) {
    const Vec2 lo = g.origin(), hi = g.extent();
    const float bottom = g.lowest() - 5.0f, top = g.highest() + 100.0f;
    fw::GameObject* bounds = fw::GameObject::Create("Boundary", &parent->transform());
    // Walls: slippery, so a bicycle meeting one at a slant slides along it instead of spinning.
    auto wall = [&](const char* name, Vec3 centre, Vec3 size) {
        fw::GameObject* w = fw::GameObject::Create(name, &bounds->transform());
        w->transform().SetPosition(centre);
        auto* box = w->AddComponent<fw::BoxCollider>();
        box->size = size;
        box->friction = 0.0f;
    };
    const float midY = 0.5f * (bottom + top), h = top - bottom, t = kWallThickness;
    const float w = hi.x - lo.x + 2 * t, l = hi.y - lo.y + 2 * t;
    wall("WallNear", {0.5f * (lo.x + hi.x), midY, lo.y + kWallInset - 0.5f * t}, {w, h, t});
    wall("WallFar", {0.5f * (lo.x + hi.x), midY, hi.y - kWallInset + 0.5f * t}, {w, h, t});
    wall("WallLeft", {lo.x + kWallInset - 0.5f * t, midY, 0.5f * (lo.y + hi.y)}, {t, h, l});
    wall("WallRight", {hi.x - kWallInset + 0.5f * t, midY, 0.5f * (lo.y + hi.y)}, {t, h, l});

    // The fence: posts on the ground, two rails from post to post.
    fw::Mesh& mesh = batch.Target(PropMaterial(), true);
    const Color post = Shade(look.wood, 0.7f), rail = Mix(look.wood, Color::White(), 0.65f);
    const Vec2 a(lo.x + kFenceInset, lo.y + kFenceInset), b(hi.x - kFenceInset, hi.y - kFenceInset);
    const Vec2 corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
    for (int side = 0; side < 4; ++side) {
        const Vec2 from = corners[side], to = corners[(side + 1) % 4];
        const float length = glm::length(to - from);
        const int posts = std::max(1, static_cast<int>(std::round(length / kPostSpacing)));
        Vec3 last{0.0f};
        for (int k = 0; k <= posts; ++k) {
            const Vec2 p = from + (to - from) * (static_cast<float>(k) / posts);
            const Vec3 foot(p.x, g.HeightAt(p.x, p.y), p.y);
            AddBox(mesh, glm::translate(glm::mat4(1.0f), foot + Vec3(0, 0.6f, 0)), {0.16f, 1.3f, 0.16f}, post);
            if (k > 0)
                for (float y : {0.55f, 1.05f}) {
                    const Vec3 p0 = last + Vec3(0, y, 0), p1 = foot + Vec3(0, y, 0);
                    const Vec3 dir = p1 - p0;
                    const float len = glm::length(dir);
                    const Vec3 x = dir / len, up(0, 1, 0), z = glm::normalize(glm::cross(x, up)), yy = glm::cross(z, x);
                    glm::mat4 m(glm::vec4(x, 0), glm::vec4(yy, 0), glm::vec4(z, 0), glm::vec4(0.5f * (p0 + p1), 1));
                    AddBox(mesh, m, {len, 0.13f, 0.05f}, rail);
                }
            last = foot;
        }
    }
}

}  // namespace world
