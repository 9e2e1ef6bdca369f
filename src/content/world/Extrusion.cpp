/*
 * Turns a swept cross-section into a drawn mesh and collider triangles. Extrude first appends the
 * points of each section, set in its frame, to the solid, then walks the segments between
 * neighbouring frames, adding one quad per outline edge to the look and two triangles to the
 * solid. Ends that ask for a cap are cut into triangles by Triangulate. The solid shares its
 * points through indices, while the drawn faces are placed afresh and turned to look outward.
 */
#include "content/world/Extrusion.h"

#include <algorithm>

#include "content/world/MeshKit.h"

namespace world {
namespace {

using fw::Vec2;
using fw::Vec3;

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

Vec3 Place(const Frame& f, Vec2 p) { return f.origin + f.right * p.x + f.up * p.y; }

/// A quad a b c d whose face must look along `out`.
void Face(fw::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out, fw::Color colour) {
    if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f) std::swap(b, d);
    AddQuad(m, a, b, c, d, colour);
}

}  // namespace

std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline) {
    std::vector<uint32_t> out;
    std::vector<uint32_t> left(outline.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<uint32_t>(i);
    // Multiplying by the outline's turn makes the cross product of a convex corner positive for
    // either winding.
    const float turn = SignedArea(outline) >= 0.0f ? 1.0f : -1.0f;
    auto cross = [&](Vec2 a, Vec2 b, Vec2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * turn; };
    size_t guard = 0;
    while (left.size() > 3 && guard++ < outline.size() * outline.size()) {
        bool clipped = false;
        for (size_t k = 0; k < left.size(); ++k) {
            const uint32_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k], ic = left[(k + 1) % left.size()];
            const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (cross(a, b, c) <= 1e-7f) continue;  // a reflex or flat corner is no ear
            bool inside = false;
            for (uint32_t o : left) {
                if (o == ia || o == ib || o == ic) continue;
                const Vec2 p = outline[o];
                // A point on the triangle's border counts as inside, so a corner that only touches
                // the candidate ear still blocks it.
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        // With no ear to clip, the triangles found so far are returned as they are, since more
        // than three corners remain.
        if (!clipped) break;
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

void Extrude(const Sweep& s, fw::Mesh& look, fw::TriangleMesh& solid) {
    // A sweep that fails this test adds nothing to either mesh. Every section must have as many
    // points as the first, because id() steps by n per frame.
    if (s.frames.size() < 2 || s.sections.size() != s.frames.size()) return;
    const size_t n = s.sections[0].size();
    const uint32_t base = static_cast<uint32_t>(solid.vertices.size());
    for (size_t k = 0; k < s.frames.size(); ++k)
        for (const Vec2& p : s.sections[k]) solid.vertices.push_back(Place(s.frames[k], p));
    // The wrap closes the ring: with n = 4, id(1, 4) is base + 4, the first point of frame 1.
    auto id = [&](size_t k, size_t e) { return base + static_cast<uint32_t>(k * n + e % n); };

    for (size_t k = 0; k + 1 < s.frames.size(); ++k) {
        // The outline's winding decides which side of an edge is outside.
        const float wind = SignedArea(s.sections[k]) >= 0.0f ? 1.0f : -1.0f;
        for (size_t e = 0; e < n; ++e) {
            const Vec2 p = s.sections[k][e], q = s.sections[k][(e + 1) % n];
            // The edge turned a quarter clockwise, which is outward on a counter-clockwise
            // outline: an edge along (1,0) gives (0,-1).
            const Vec2 normal2 = Vec2(q.y - p.y, p.x - q.x) * wind;
            const Frame &f0 = s.frames[k], &f1 = s.frames[k + 1];
            const Vec3 out = f0.right * normal2.x + f0.up * normal2.y;
            Face(look, Place(f0, p), Place(f0, q), Place(f1, s.sections[k + 1][(e + 1) % n]),
                 Place(f1, s.sections[k + 1][e]), out, s.colour(e, k));
            solid.indices.insert(solid.indices.end(), {id(k, e), id(k, e + 1), id(k + 1, e + 1)});
            solid.indices.insert(solid.indices.end(), {id(k, e), id(k + 1, e + 1), id(k + 1, e)});
        }
    }
    auto cap = [&](size_t k) {
        const Frame& f = s.frames[k];
        const Frame& other = s.frames[k == 0 ? 1 : k - 1];
        // Points from the neighbouring frame to this one, so each cap looks away from the body.
        const Vec3 out = f.origin - other.origin;
        const std::vector<uint32_t> tris = Triangulate(s.sections[k]);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            Vec3 a = Place(f, s.sections[k][tris[t]]), b = Place(f, s.sections[k][tris[t + 1]]),
                 c = Place(f, s.sections[k][tris[t + 2]]);
            if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f) std::swap(b, c);
            AddTriangle(look, a, b, c, Shade(s.colour(0, 0), 0.85f));
            solid.indices.insert(solid.indices.end(), {id(k, tris[t]), id(k, tris[t + 1]), id(k, tris[t + 2])});
        }
    };
    if (s.capStart) cap(0);
    if (s.capEnd) cap(s.frames.size() - 1);
}

}  // namespace world
