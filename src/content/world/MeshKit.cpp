/*
 * Appends simple solids to a mesh and sorts static geometry into meshes by how it is to be drawn.
 * Boxes, frustums and faceted lumps all come down to AddQuad and AddTriangle, which work out the
 * face normal; a smooth lump writes its shared corners itself. Callers take a mesh from a
 * MeshBatch through Target or Near, append to it, and call Emit once everything is in. Emit turns
 * the filled meshes into child objects and empties the batch, so a mesh reference taken before it
 * no longer feeds the batch.
 */
#include "content/world/MeshKit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace world {

void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A sliver without area has no direction to face: dividing by its length would put NaN in the
    // normals, so it is dropped.
    if (len < 1e-8f) return;
    n /= len;
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back({p.x + p.y, p.z + p.y});
        m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // Four corners shared by the two halves: fewer vertices for the renderer to transform.
    Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    // The sum weighs each half's normal by its area, so a bent quad gets one averaged normal. The
    // halves meet along a-c.
    const float len = glm::length(n);
    if (len < 1e-8f) return;
    n /= len;
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back({p.x + p.y, p.z + p.y});
        m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

namespace {
Vec3 At(const glm::mat4& m, Vec3 p) { return Vec3(m * glm::vec4(p, 1.0f)); }
}  // namespace

void AddBox(Mesh& mesh, const glm::mat4& m, Vec3 size, Color color, bool bottom) {
    const Vec3 h = size * 0.5f;
    Vec3 c[8];
    // The bits of i pick the corner's side: bit 0 for x, bit 1 for y, bit 2 for z, so c[5] (binary
    // 101) lies at +x, -y, +z. The quads below go round their corners so that the normals point
    // out; a mirroring matrix would turn them inward.
    for (int i = 0; i < 8; ++i) c[i] = At(m, {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    const Color dark = Shade(color, 0.8f);
    AddQuad(mesh, c[2], c[6], c[7], c[3], color);  // top
    if (bottom) AddQuad(mesh, c[0], c[1], c[5], c[4], dark);
    AddQuad(mesh, c[0], c[2], c[3], c[1], color);  // -z
    AddQuad(mesh, c[4], c[5], c[7], c[6], color);  // +z
    AddQuad(mesh, c[0], c[4], c[6], c[2], color);  // -x
    AddQuad(mesh, c[1], c[3], c[7], c[5], color);  // +x
}

void AddFrustum(Mesh& mesh, const glm::mat4& m, float bottom, float top, float height, int sides, Color color,
                bool capped) {
    constexpr float kTau = 6.28318530718f;
    const Color foot = Shade(color, 0.75f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * i / sides, a1 = kTau * (i + 1) / sides;
        const Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        const Vec3 b0 = At(m, d0 * bottom), b1 = At(m, d1 * bottom);
        const Vec3 t0 = At(m, d0 * top + Vec3(0, height, 0)), t1 = At(m, d1 * top + Vec3(0, height, 0));
        // A top radius of about zero closes the solid in a point: t0 and t1 fall together, so each
        // side is one triangle and there is no top cap. The cap at the foot depends on `capped`
        // alone.
        if (top > 1e-4f) {
            AddQuad(mesh, b0, b1, t1, t0, Mix(foot, color, 0.5f));
            if (capped) AddTriangle(mesh, At(m, {0, height, 0}), t0, t1, color);
        } else {
            AddTriangle(mesh, b0, b1, t0, color);
        }
        if (capped) AddTriangle(mesh, At(m, {0, 0, 0}), b1, b0, foot);
    }
}

void AddLump(Mesh& mesh, const glm::mat4& m, Vec3 radii, float jitter, unsigned seed, Color color, bool smooth) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::array<Vec3, 12> v = {Vec3(-1, t, 0), Vec3(1, t, 0),  Vec3(-1, -t, 0), Vec3(1, -t, 0),
                              Vec3(0, -1, t), Vec3(0, 1, t),  Vec3(0, -1, -t), Vec3(0, 1, -t),
                              Vec3(t, 0, -1), Vec3(t, 0, 1),  Vec3(-t, 0, -1), Vec3(-t, 0, 1)};
    for (size_t i = 0; i < v.size(); ++i) {
        // The hash is spread to -1..1, so a jitter of 0.3 pushes a corner to between 0.7 and 1.3
        // times its radius. Seeds are 31 apart after the multiply, so the 12 corners of
        // neighbouring seeds draw different hashes.
        const float push = 1.0f + jitter * (Hash01(seed * 31u + static_cast<unsigned>(i)) * 2.0f - 1.0f);
        v[i] = glm::normalize(v[i]) * push * radii;
    }
    static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Lower parts are in shade; a little variety between faces (or corners) reads as facets.
    auto shade = [&](float height, unsigned salt) {
        // From half a radius below the centre down, the height term is 0; from half a radius above
        // it, 1. With the hash the factor runs from 0.79 to 1.03.
        const float k = 0.82f + 0.18f * std::clamp(height / std::max(radii.y, 1e-3f) + 0.5f, 0.0f, 1.0f) +
                        0.06f * (Hash01(seed + salt) - 0.5f);
        return Shade(color, k);
    };
    if (smooth) {
        // Shared corners: a fifth of the vertices, rounder to the eye.
        const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        for (size_t i = 0; i < v.size(); ++i) {
            mesh.positions.push_back(Vec3(m * glm::vec4(v[i], 1.0f)));
            // The direction v / radii² is the normal of an ellipsoid, and the inverse transpose
            // keeps it square to the surface under uneven scale. All three radii must be nonzero.
            mesh.normals.push_back(glm::normalize(nm * (v[i] / (radii * radii))));
            mesh.uvs.push_back({v[i].x, v[i].z});
            mesh.colors.push_back(shade(v[i].y, static_cast<unsigned>(i * 7)));
        }
        for (const auto& f : kFaces) {
            // The centre is inside the lump, so a face whose normal points away from its corners'
            // sum has its last two corners swapped. The order in kFaces therefore need not be
            // consistent.
            const bool outward = glm::dot(glm::cross(v[f[1]] - v[f[0]], v[f[2]] - v[f[0]]), v[f[0]] + v[f[1]] + v[f[2]]) > 0.0f;
            mesh.indices.insert(mesh.indices.end(), {base + f[0], base + (outward ? f[1] : f[2]), base + (outward ? f[2] : f[1])});
        }
        return;
    }
    for (const auto& f : kFaces) {
        const Vec3 a = v[f[0]], b = v[f[1]], c = v[f[2]];
        const bool outward = glm::dot(glm::cross(b - a, c - a), a + b + c) > 0.0f;
        AddTriangle(mesh, At(m, a), At(m, outward ? b : c), At(m, outward ? c : b),
                    shade((a.y + b.y + c.y) / 3.0f, static_cast<unsigned>(f[0] * 7 + f[1])));
    }
}

// Brightening stops at 1 per channel, and alpha is left as it is.
Color Shade(Color c, float f) { return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a}; }
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Hash01(unsigned x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // 24 bits fit a float exactly, and both 0 and 1 can come out. The same input gives the same
    // value, and 0 gives 0.
    return static_cast<float>(x & 0xffffffu) / static_cast<float>(0xffffff);
}

Mesh& MeshBatch::Target(fw::Material* material, bool castShadows, int drawOrder) {
    auto& slot = meshes_[{material, castShadows, drawOrder, kWhole, kWhole, 0.0f}];
    if (!slot) slot = std::make_shared<Mesh>();
    return *slot;
}

Mesh& MeshBatch::Near(fw::Material* material, bool castShadows, Vec3 at, float drawDistance) {
    constexpr float kTile = 150.0f;  // m: a tile is one object (one draw), drawn or left out whole
    // floor keeps tiles even across zero: x = -10 falls in tile -1, where a plain cast would put
    // it in tile 0 with x = 10. The tile follows `at`, so a piece reaching over the border stays
    // whole.
    const int tx = static_cast<int>(std::floor(at.x / kTile)), tz = static_cast<int>(std::floor(at.z / kTile));
    auto& slot = meshes_[{material, castShadows, 0, tx, tz, drawDistance}];
    if (!slot) slot = std::make_shared<Mesh>();
    return *slot;
}

void MeshBatch::Emit(fw::GameObject* parent, const char* name) {
    int tiles = 0;
    for (auto& [key, mesh] : meshes_) {
        // Callers may ask for a mesh and never fill it; those make no object.
        if (mesh->indices.empty()) continue;
        auto [material, castShadows, drawOrder, tx, tz, drawDistance] = key;
        const bool tiled = tx != kWhole;
        mesh->name = std::string(name) + material->Name() + (tiled ? "Tile" + std::to_string(tiles++) : "");
        fw::GameObject* g = fw::GameObject::Create(mesh->name, &parent->transform());
        float reach = 0.0f;
        if (tiled) {
            // The tile's object stands at its middle, so the renderer measures from there.
            const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax(), mid = 0.5f * (lo + hi);
            for (Vec3& p : mesh->positions) p -= mid;
            g->transform().SetLocalPosition(mid);
            // Half the ground diagonal of the tile is added to the draw distance, so a piece at
            // its corner still shows at the full distance. A full 150 m tile adds about 106 m.
            reach = 0.5f * glm::length(Vec3(hi.x - lo.x, 0.0f, hi.z - lo.z));
        }
        // Nothing maps a pattern onto a material without one: its meshes need no uvs.
        if (material->texture.empty()) std::vector<fw::Vec2>().swap(mesh->uvs);
        mesh->positions.shrink_to_fit();
        mesh->normals.shrink_to_fit();
        mesh->colors.shrink_to_fit();
        mesh->uvs.shrink_to_fit();
        mesh->indices.shrink_to_fit();
        mesh->releaseAfterUpload = true;
        g->AddComponent<fw::MeshFilter>()->mesh = mesh;
        auto* r = g->AddComponent<fw::MeshRenderer>();
        r->material = material;
        r->castShadows = castShadows;
        r->drawOrder = drawOrder;
        r->drawDistance = drawDistance > 0.0f ? drawDistance + reach : 0.0f;
    }
    // The batch can gather again from here, and triangles() is back to 0.
    meshes_.clear();
}

size_t MeshBatch::triangles() const {
    size_t n = 0;
    for (const auto& [key, mesh] : meshes_) n += mesh->indices.size() / 3;
    return n;
}

}  // namespace world
