/*
 * Builds one flat marking mesh per zone volume, chosen by the volume's tag. ZoneMarkings turns the
 * shape into half sizes hx and hz, a ground height y and a seed, and hands them to the builder for
 * that tag. Coordinates are relative to the volume's centre. Flat layers are stacked a centimetre
 * or so apart in y, so that they do not flicker through each other, and the irregular shapes come
 * from hashes of the seed, so the same volume looks the same each time.
 */
#include "content/world/ZoneMarkings.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/MeshKit.h"

namespace world {
namespace {

constexpr float kTau = 6.2831853f;

/// A flat blob facing up at height y: `sides` corners round (cx, cz), each radius pushed about.
void AddBlob(Mesh& m, float cx, float cz, float rx, float rz, float y, unsigned seed, Color color, int sides = 14) {
    // Taking k modulo sides makes corner(sides) the same point as corner(0), hash included, so the
    // last triangle closes the rim without a gap.
    auto corner = [&](int k) {
        const float a = kTau * static_cast<float>(k % sides) / static_cast<float>(sides);
        const float r = 0.78f + 0.22f * Hash01(seed + static_cast<unsigned>(k % sides) * 7u);
        return Vec3(cx + rx * r * std::cos(a), y, cz + rz * r * std::sin(a));
    };
    const Vec3 c(cx, y, cz);
    // The angle runs from +x towards +z, so corner k + 1 has to come before corner k for the
    // right-hand normal to point up.
    for (int k = 0; k < sides; ++k) AddTriangle(m, c, corner(k + 1), corner(k), color);
}

/// Chevrons pointing along +z on a dark strip, yellow rails down both sides.
void BoostStrip(Mesh& m, float hx, float hz, float y) {
    const Color base = Color::Rgb(40, 42, 50), arrow = Color::Rgb(255, 200, 35), rail = Color::Rgb(250, 250, 245);
    AddQuad(m, {-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz}, base);
    const float r = std::min(0.25f, 0.1f * hx);
    // Each rail starts at its left edge x and is r wide, so the right one begins at hx - r to end
    // flush with the strip.
    for (float x : {-hx, hx - r}) AddQuad(m, {x, y + 0.01f, -hz}, {x, y + 0.01f, hz}, {x + r, y + 0.01f, hz}, {x + r, y + 0.01f, -hz}, rail);
    const float w = 0.75f * hx, depth = std::min(0.6f * w, 1.3f), thick = 0.55f;
    // Fits as many arrows as the length allows, at least one. With hx = 2 and hz = 5, w is 1.5 and
    // depth 0.9, so 9.6 / 1.5 = 6.4 gives 6 arrows, spread evenly at a pitch of 10 / 6, about 1.67
    // m.
    const int n = std::max(1, static_cast<int>((2.0f * hz - 0.4f) / (depth + 0.6f)));
    const float pitch = 2.0f * hz / static_cast<float>(n);
    const float ya = y + 0.02f;
    for (int i = 0; i < n; ++i) {
        // Centres the arrow in its share of the strip: half a depth ahead of the middle is the
        // tip, and the arms trail back to tip - depth at the sides.
        const float tip = -hz + pitch * (static_cast<float>(i) + 0.5f) + 0.5f * depth;
        AddQuad(m, {-w, ya, tip - depth}, {-w, ya, tip - depth + thick}, {0, ya, tip + thick}, {0, ya, tip}, arrow);
        AddQuad(m, {0, ya, tip}, {0, ya, tip + thick}, {w, ya, tip - depth + thick}, {w, ya, tip - depth}, arrow);
    }
}

/// A wet, trodden patch: a spread of mud, darker puddles with a sheen, clods at its rim.
void MudPatch(Mesh& m, float hx, float hz, float y, unsigned seed) {
    const Color mud = Color::Rgb(98, 68, 42), dark = Color::Rgb(64, 43, 27), sheen = Color::Rgb(150, 128, 104);
    AddBlob(m, 0, 0, hx, hz, y, seed, mud, 18);
    for (int i = 0; i < 3; ++i) {
        const float px = (Hash01(seed + 11u * i) - 0.5f) * hx, pz = (Hash01(seed + 13u * i + 5u) - 0.5f) * hz;
        const float rx = hx * (0.25f + 0.15f * Hash01(seed + 17u * i)), rz = hz * (0.25f + 0.15f * Hash01(seed + 19u * i));
        AddBlob(m, px, pz, rx, rz, y + 0.01f, seed + 31u * i, dark);
        AddBlob(m, px + 0.2f * rx, pz - 0.2f * rz, 0.3f * rx, 0.25f * rz, y + 0.02f, seed + 37u * i, sheen, 8);
    }
    for (int i = 0; i < 10; ++i) {
        const float a = kTau * (static_cast<float>(i) + Hash01(seed + 41u * i)) / 10.0f;
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {0.85f * hx * std::cos(a), y, 0.85f * hz * std::sin(a)});
        AddLump(m, at, {0.18f, 0.07f, 0.15f}, 0.3f, seed + 43u * i, i % 2 ? mud : dark);
    }
}

/// Earth breaking up: slabs tilted apart over dark cracks, with loose stones strewn on them.
void CrumblingEdge(Mesh& m, float hx, float hz, float y, unsigned seed, const Look& look) {
    AddQuad(m, {-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz}, Shade(look.dirt, 0.3f));
    // Slabs come out at about 1.1 m, with at least two each way: hx = 3 gives 6 / 1.1 = 5.45, so 5
    // slabs of 1.2 m.
    const int nx = std::max(2, static_cast<int>(2.0f * hx / 1.1f)), nz = std::max(2, static_cast<int>(2.0f * hz / 1.1f));
    const float sx = 2.0f * hx / nx, sz = 2.0f * hz / nz;
    auto jitter = [&](int i, int j, unsigned salt) { return Hash01(seed + salt + static_cast<unsigned>(i * 131 + j * 17)) - 0.5f; };
    // Shared, pushed-about corners so the cracks run crooked; each slab shrunk a little off them.
    auto corner = [&](int i, int j) {
        // Corners on the outline stay put, so the patch keeps its rectangle. Inner ones move by up
        // to 0.3 of a cell, too little for neighbouring corners to swap places.
        const bool edge = i == 0 || j == 0 || i == nx || j == nz;
        return glm::vec2(-hx + sx * (i + (edge ? 0.0f : 0.6f * jitter(i, j, 1))), -hz + sz * (j + (edge ? 0.0f : 0.6f * jitter(i, j, 2))));
    };
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const glm::vec2 q[4] = {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j)};
            const glm::vec2 mid = 0.25f * (q[0] + q[1] + q[2] + q[3]);
            const float lift = 0.02f + 0.08f * (jitter(i, j, 3) + 0.5f);
            const float tiltX = 0.2f * jitter(i, j, 4), tiltZ = 0.2f * jitter(i, j, 5);
            Vec3 p[4];
            for (int k = 0; k < 4; ++k) {
                // Pulls each corner towards the slab's middle, keeping about 0.72 to 0.88 of its
                // distance; the gaps this leaves show the dark quad below as cracks.
                const glm::vec2 c = mid + (0.72f + 0.16f * (jitter(i + k, j, 7) + 0.5f)) * (q[k] - mid);
                p[k] = Vec3(c.x, y + lift + tiltX * (c.x - mid.x) + tiltZ * (c.y - mid.y), c.y);
            }
            AddQuad(m, p[0], p[1], p[2], p[3], Shade(look.dirt, 0.5f + 0.25f * (jitter(i, j, 6) + 0.5f)));
        }
    for (int i = 0; i < 14; ++i) {
        const float px = (Hash01(seed + 53u * i) - 0.5f) * 1.8f * hx, pz = (Hash01(seed + 59u * i) - 0.5f) * 1.8f * hz;
        const float r = 0.1f + 0.2f * Hash01(seed + 61u * i);
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {px, y + 0.06f, pz});
        AddLump(m, at, {r, 0.6f * r, r}, 0.35f, seed + 67u * i, Shade(look.rock, 0.75f + 0.4f * Hash01(seed + 71u * i)));
    }
}

}  // namespace

std::shared_ptr<fw::Mesh> ZoneMarkings(const TriggerVolume& t, const Look& look) {
    // This test has to list every tag drawn below, because the last branch takes whatever is left
    // as "Fall".
    if (t.tag != "SpeedInc" && t.tag != "SpeedDec" && t.tag != "Fall") return nullptr;
    const bool box = t.shape == VolumeShape::box;
    const float hx = box ? 0.5f * t.size.x : t.radius, hz = box ? 0.5f * t.size.z : t.radius;
    // Just over the riding face at the volume's bottom, clear of its shading.
    const float y = -(box ? 0.5f * t.size.y : t.radius) + 0.03f;
    // The seed comes from the volume's place: x = -4, z = 10 gives 28 + 130 = 158. The absolute
    // values keep the sum from going negative before the unsigned cast.
    const unsigned seed = static_cast<unsigned>(std::lround(std::abs(t.center.x) * 7.0f + std::abs(t.center.z) * 13.0f));
    auto mesh = std::make_shared<fw::Mesh>(t.tag);
    if (t.tag == "SpeedInc")
        BoostStrip(*mesh, hx, hz, y);
    else if (t.tag == "SpeedDec")
        MudPatch(*mesh, hx, hz, y, seed);
    else
        CrumblingEdge(*mesh, hx, hz, y, seed, look);
    return mesh;
}

}  // namespace world
