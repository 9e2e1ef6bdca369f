#include "content/world/Terrain.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "menus/wall.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"

namespace world {
namespace {

using fw::Color;
using fw::Vec2;
using fw::Vec3;

constexpr float kFlatEnough = 0.03f;    // m a sample may stand off its block's plane and still be drawn on it
constexpr int kFlatBlock = 8;           // cells along a side of a block that may be drawn as one quad
constexpr int kMostDrawnCells = 40000;   // the drawn ground skips samples beyond this many cells
constexpr float kFenceInset = 1.2f;      // m inside the ground's edge
constexpr float kWallInset = 1.5f;       // m: the walls' inner faces, just in front of the fence
constexpr float kWallThickness = 3.0f;   // m: several physics sub-steps of the fastest bicycle
constexpr float kPostSpacing = 4.0f;     // m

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

    // The look: the collider's own triangles (the diagonal from sample (i + 1, j) to (i, j + 1))
    // on shared corners, each corner coloured by its patch of grass, its wear and its slope.
    fw::Mesh& mesh = batch.Target(GroundMaterial(), false, kGroundOrder);
    const int step = DrawStep(g);
    const int cols = (g.columns() - 1 + step - 1) / step + 1, rows = (g.rows() - 1 + step - 1) / step + 1;
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    auto sample = [&](int i, int j) { return std::pair(std::min(i * step, g.columns() - 1), std::min(j * step, g.rows() - 1)); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const auto [si, sj] = sample(i, j);
            const Vec3 p(g.origin().x + si * g.cellSize(), g.Sample(si, sj), g.origin().y + sj * g.cellSize());
            // Slope from the neighbours: steep banks turn to bare earth.
            const auto [xi, xj] = sample(i + 1, j);
            const auto [wi, wj] = sample(std::max(i - 1, 0), j);
            const auto [zi, zj] = sample(i, j + 1);
            const auto [vi, vj] = sample(i, std::max(j - 1, 0));
            const float dx = (g.Sample(xi, xj) - g.Sample(wi, wj)) / std::max(1, xi - wi) / g.cellSize();
            const float dz = (g.Sample(zi, zj) - g.Sample(vi, vj)) / std::max(1, zj - vj) / g.cellSize();
            const float steep = Smooth((std::hypot(dx, dz) - 0.35f) / 0.4f);
            const Color grass = GrassAt(look, p.x, p.z, g.Worn(si, sj));
            mesh.positions.push_back(p);
            mesh.normals.push_back(glm::normalize(Vec3(-dx, 1.0f, -dz)));
            mesh.uvs.push_back({p.x, p.z});
            mesh.colors.push_back(Mix(grass, Mix(look.dirt, look.rock, 0.4f), 0.6f * steep));
        }
    auto id = [&](int i, int j) { return base + static_cast<uint32_t>(j * cols + i); };
    auto quad = [&](int i0, int j0, int i1, int j1) {
        mesh.indices.insert(mesh.indices.end(),
                            {id(i0, j0), id(i0, j1), id(i1, j0), id(i1, j0), id(i0, j1), id(i1, j1)});
    };
    // Flat stretches of land (most of a course) are drawn as one quad per block of cells, in
    // blocks of 8, 4 or 2 cells a side: the renderer's cost and memory go with triangles. A
    // block is flat when every sample in it lies on the plane of its corners to within
    // kFlatEnough, so its edges meet its neighbours' with no visible crack.
    auto y = [&](int i, int j) { return mesh.positions[id(i, j)].y; };
    std::function<void(int, int, int)> block = [&](int bi, int bj, int size) {
        const int ei = std::min(bi + size, cols - 1), ej = std::min(bj + size, rows - 1);
        if (ei <= bi || ej <= bj) return;
        const float y0 = y(bi, bj), dx = (y(ei, bj) - y0) / (ei - bi), dz = (y(bi, ej) - y0) / (ej - bj);
        bool flat = true;
        for (int j = bj; j <= ej && flat; ++j)
            for (int i = bi; i <= ei && flat; ++i) flat = std::abs(y(i, j) - (y0 + dx * (i - bi) + dz * (j - bj))) < kFlatEnough;
        if (flat || size == 1) {
            quad(bi, bj, ei, ej);
            return;
        }
        const int half = size / 2;
        for (int j : {bj, bj + half})
            for (int i : {bi, bi + half}) block(i, j, half);
    };
    for (int bj = 0; bj + 1 < rows; bj += kFlatBlock)
        for (int bi = 0; bi + 1 < cols; bi += kFlatBlock) block(bi, bj, kFlatBlock);
    // Drop the corners no triangle uses any more.
    std::vector<uint32_t> remap(mesh.positions.size() - base, UINT32_MAX);
    fw::Mesh used;
    for (uint32_t& index : mesh.indices) {
        uint32_t& to = remap[index - base];
        if (to == UINT32_MAX) {
            to = base + static_cast<uint32_t>(used.positions.size());
            used.positions.push_back(mesh.positions[index]);
            used.normals.push_back(mesh.normals[index]);
            used.uvs.push_back(mesh.uvs[index]);
            used.colors.push_back(mesh.colors[index]);
        }
        index = to;
    }
    mesh.positions.resize(base), mesh.normals.resize(base), mesh.uvs.resize(base), mesh.colors.resize(base);
    mesh.positions.insert(mesh.positions.end(), used.positions.begin(), used.positions.end());
    mesh.normals.insert(mesh.normals.end(), used.normals.begin(), used.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), used.uvs.begin(), used.uvs.end());
    mesh.colors.insert(mesh.colors.end(), used.colors.begin(), used.colors.end());
}

void BuildHorizon(const GroundGrid& g, const Look& look, MeshBatch& batch) {
    const Vec2 lo = g.origin(), hi = g.extent(), mid = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
    // The rim, walked round anticlockwise seen from above; its first ring tucks under the
    // ground's edge so no crack shows between them.
    constexpr float kRimStep = 10.0f, kTuck = 1.0f;
    std::vector<Vec2> rim;
    const Vec2 corners[] = {lo + Vec2(kTuck), {hi.x - kTuck, lo.y + kTuck}, hi - Vec2(kTuck), {lo.x + kTuck, hi.y - kTuck}};
    for (int side = 0; side < 4; ++side) {
        const Vec2 from = corners[side], to = corners[(side + 1) % 4];
        const int n = std::max(2, static_cast<int>(std::ceil(glm::length(to - from) / kRimStep)));
        for (int k = 0; k < n; ++k) rim.push_back(from + (to - from) * (static_cast<float>(k) / n));
    }
    const float far = std::max(450.0f, look.fogDistance * 1.4f);
    const float rings[] = {0.0f, 5.0f, 14.0f, 34.0f, 80.0f, 170.0f, 300.0f, far};
    constexpr size_t kRings = std::size(rings);
    float edgeMean = 0.0f;
    for (const Vec2& p : rim) edgeMean += g.HeightAt(p.x, p.y);
    edgeMean /= static_cast<float>(rim.size());
    fw::Mesh land;
    auto place = [&](const Vec2& p, float d) {
        const Vec2 rel = (p - mid) / (half - Vec2(kTuck));
        return mid + rel * (half - Vec2(kTuck) + Vec2(d));
    };
    auto bankAt = [&](const Vec2& p, float d) {
        const Vec2 rel = (p - mid) / half;
        const float angle = std::atan2(rel.y, rel.x);
        const float hills = 0.55f + 0.3f * std::sin(3.0f * angle + 0.8f) + 0.15f * std::sin(7.0f * angle + 2.1f) +
                            0.1f * std::sin(13.0f * angle);
        const float edgeY = g.HeightAt(p.x, p.y) - 0.3f;
        float y = edgeY + (edgeMean - edgeY) * Smooth(d / 80.0f);
        y += 3.5f * Smooth(d / 14.0f);  // a bank behind the fence
        return y + 55.0f * hills * Smooth((d - 40.0f) / 260.0f) * (d < far ? 1.0f : 0.6f);
    };
    for (size_t r = 0; r < kRings; ++r)
        for (const Vec2& p : rim) {
            const Vec2 at = place(p, rings[r]);
            land.positions.push_back({at.x, bankAt(p, rings[r]), at.y});
            land.normals.push_back({0, 1, 0});
            land.uvs.push_back(at);
            land.colors.push_back(Shade(GrassAt(look, at.x, at.y, 0.0f), 1.0f - 0.25f * r / (kRings - 1)));
        }
    const uint32_t n = static_cast<uint32_t>(rim.size());
    for (uint32_t r = 0; r + 1 < kRings; ++r)
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t a = r * n + k, b = r * n + (k + 1) % n, c = b + n, d = a + n;
            // Anticlockwise seen from above (x right, z up the page): (a, b, c) faces up.
            land.indices.insert(land.indices.end(), {a, b, c, a, c, d});
        }
    land.RecalculateNormals();
    fw::Mesh& mesh = batch.Target(SceneryMaterial(), false, kBackdropOrder);
    mesh.Append(land);

    // A belt of pines on the bank: the world ends in woods, not in a line.
    const Color needles = Shade(Mix(look.foliage, Color::Rgb(30, 90, 60), 0.45f), 0.85f);
    for (size_t k = 0; k < rim.size(); ++k)
        for (int row = 0; row < 2; ++row) {
            const unsigned seed = static_cast<unsigned>(k * 2 + row);
            if (row == 1 && Hash01(seed + 11u) < 0.5f) continue;  // a thinner second row
            const float d = 8.0f + 12.0f * row + 5.0f * Hash01(seed);
            const Vec2 along = rim[k] + (rim[(k + 1) % rim.size()] - rim[k]) * Hash01(seed + 5u);
            const Vec2 at = place(along, d);
            const float s = 0.9f + 0.8f * Hash01(seed + 77u);
            const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {at.x, bankAt(along, d) - 0.3f, at.y}), Vec3(s, s * 1.3f, s));
            AddFrustum(mesh, m, 1.9f, 0.0f, 6.0f, 5, Shade(needles, 0.9f + 0.25f * Hash01(seed + 3u)), false);
        }
}

void BuildBoundary(fw::GameObject* parent, const GroundGrid& g, const Look& look, MeshBatch& batch) {
    const Vec2 lo = g.origin(), hi = g.extent();
    const float bottom = g.lowest() - 5.0f, top = g.highest() + 100.0f;
    fw::GameObject* bounds = fw::GameObject::Create("Boundary", &parent->transform());
    auto* walls = bounds->AddComponent<::wall>();
    // Walls: slippery, so a bicycle meeting one at a slant slides along it instead of spinning.
    auto wall = [&](const char* name, Vec3 centre, Vec3 size) {
        fw::GameObject* w = fw::GameObject::Create(name, &bounds->transform());
        walls->walls.push_back(w);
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

    // The fence: posts on the ground, two rails from post to post, one long rail where the
    // ground runs straight. Thin, so it casts no shadow worth the second drawing.
    // Far stretches are left to the woods and hills behind: drawn in tiles near the camera.
    const float reach = TreesDistance(look.fogDistance);
    const Color post = Shade(look.wood, 0.7f), rail = Mix(look.wood, Color::White(), 0.65f);
    auto railBetween = [&](Vec3 p0, Vec3 p1) {
        fw::Mesh& mesh = batch.Near(PropMaterial(), false, 0.5f * (p0 + p1), reach);
        for (float y : {0.55f, 1.05f}) {
            const Vec3 a = p0 + Vec3(0, y, 0), b = p1 + Vec3(0, y, 0);
            const float len = glm::length(b - a);
            const Vec3 x = (b - a) / len, z = glm::normalize(glm::cross(x, Vec3(0, 1, 0))), yy = glm::cross(z, x);
            const glm::mat4 m(glm::vec4(x, 0), glm::vec4(yy, 0), glm::vec4(z, 0), glm::vec4(0.5f * (a + b), 1));
            AddBox(mesh, m, {len, 0.13f, 0.05f}, rail);
        }
    };
    const Vec2 a(lo.x + kFenceInset, lo.y + kFenceInset), b(hi.x - kFenceInset, hi.y - kFenceInset);
    const Vec2 corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
    for (int side = 0; side < 4; ++side) {
        const Vec2 from = corners[side], to = corners[(side + 1) % 4];
        const float length = glm::length(to - from);
        const int posts = std::max(1, static_cast<int>(std::round(length / kPostSpacing)));
        std::vector<Vec3> feet;
        for (int k = 0; k <= posts; ++k) {
            const Vec2 p = from + (to - from) * (static_cast<float>(k) / posts);
            feet.push_back({p.x, g.HeightAt(p.x, p.y), p.y});
            AddBox(batch.Near(PropMaterial(), false, feet.back(), reach), glm::translate(glm::mat4(1.0f), feet.back() + Vec3(0, 0.6f, 0)), {0.16f, 1.3f, 0.16f}, post);
        }
        size_t start = 0;
        for (size_t k = 1; k < feet.size(); ++k) {
            // Carry the rail on while the next foot lies on the line from the run's start.
            const bool last = k + 1 == feet.size();
            if (!last) {
                const Vec3 d = feet[k + 1] - feet[start];
                const float t = glm::length(feet[k] - feet[start]) / glm::length(d);
                if (std::abs(feet[start].y + d.y * t - feet[k].y) < 0.03f) continue;
            }
            railBetween(feet[start], feet[k]);
            start = k;
        }
    }
}

}  // namespace world
