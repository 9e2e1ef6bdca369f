/*
 * Builds simple shapes in code, each returned as a new mesh. Sheet samples a function over a grid
 * for the round shapes and the plane, while Quad and Cap make flat faces; all of them go through
 * AddVertex and AddTriangle, which settles the winding from the normals. Box, sphere, capsule and
 * wedge end with BakeHeightOcclusion, which must follow the last vertex because it reads the
 * height range of the whole mesh.
 */
#include "platform/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace fw::meshes {
namespace {

constexpr float kTau = 6.28318530718f;

uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    m.colors.push_back(c);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

/// Adds a triangle wound so its face points the way its vertex normals do; skips slivers.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 &pa = m.positions[a], &pb = m.positions[b], &pc = m.positions[c];
    Vec3 face = glm::cross(pb - pa, pc - pa);
    // The face vector is twice the area long, so the squared limit drops triangles under about
    // 5e-9 in area, such as those with two corners in one place; their direction would be rounding
    // noise.
    if (glm::dot(face, face) < 1e-16f) return;
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners turns the face round, so callers may list corners in either direction
    // as long as the normals are right.
    if (glm::dot(face, n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

/// A (cols + 1) x (rows + 1) sheet of vertices from `at(u, v)` in [0, 1]^2, as quads.
void Sheet(Mesh& m, int cols, int rows, Color color,
           const std::function<void(float u, float v, Vec3& p, Vec3& n, Vec2& uv)>& at) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    // Both ends are included, so a closed shape gets its seam twice: same place, but u = 0 on one
    // side and u = 1 on the other.
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            Vec3 p, n;
            Vec2 uv;
            at(static_cast<float>(i) / cols, static_cast<float>(j) / rows, p, n, uv);
            AddVertex(m, p, n, uv, color);
        }
    // Rows lie one after another: with 8 columns a row holds 9 vertices, so id(2, 1) is base + 11.
    auto id = [&](int i, int j) { return base + static_cast<uint32_t>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            AddTriangle(m, id(i, j), id(i, j + 1), id(i + 1, j));
            AddTriangle(m, id(i + 1, j), id(i, j + 1), id(i + 1, j + 1));
        }
}

/// A flat disc fan closing a ring of points.
void Cap(Mesh& m, const std::vector<Vec3>& ring, Vec3 centre, Vec3 normal, Color color) {
    // The cap has vertices of its own rather than the side's, so its flat normal leaves a hard
    // edge at the rim.
    uint32_t c = AddVertex(m, centre, normal, {0.5f, 0.5f}, color);
    std::vector<uint32_t> ids;
    for (const Vec3& p : ring) ids.push_back(AddVertex(m, p, normal, {0.5f, 0.5f}, color));
    for (size_t i = 0; i < ids.size(); ++i) AddTriangle(m, c, ids[i], ids[(i + 1) % ids.size()]);
}

void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color color, Vec2 size) {
    // a b c d go around the face; uvs in metres.
    uint32_t ia = AddVertex(m, a, n, {0, 0}, color), ib = AddVertex(m, b, n, {size.x, 0}, color);
    uint32_t ic = AddVertex(m, c, n, {size.x, size.y}, color), id = AddVertex(m, d, n, {0, size.y}, color);
    AddTriangle(m, ia, ib, ic);
    AddTriangle(m, ia, ic, id);
}

std::shared_ptr<Mesh> Named(const char* name) { return std::make_shared<Mesh>(name); }

}  // namespace

void BakeHeightOcclusion(Mesh& m, float bottomShade) {
    if (m.positions.empty()) return;
    if (m.colors.size() < m.positions.size()) m.colors.resize(m.positions.size(), Color::White());
    float lo = m.boundsMin().y, hi = m.boundsMax().y;
    // The floor avoids dividing by zero on a flat mesh, which then takes bottomShade all over.
    float span = std::max(hi - lo, 1e-4f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // The square root makes the shade lift quickly near the ground: with bottomShade 0.8, a
        // quarter of the way up gives t = 0.5 and a shade of 0.9.
        float t = std::sqrt(std::clamp((m.positions[i].y - lo) / span, 0.0f, 1.0f));
        float s = bottomShade + (1.0f - bottomShade) * t;
        m.colors[i] = {m.colors[i].r * s, m.colors[i].g * s, m.colors[i].b * s, m.colors[i].a};
    }
    m.MarkDirty();
}

std::shared_ptr<Mesh> Box(Vec3 size, Color color) {
    auto m = Named("box");
    Vec3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
    // The uv size follows the corner order: a to b runs along z here, so size.z comes first.
    // Reordering a face's corners means reordering its size.
    Quad(*m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), {0, 1, 0}, color, {size.z, size.x});
    Quad(*m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), {0, -1, 0}, color, {size.x, size.z});
    Quad(*m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), {1, 0, 0}, color, {size.y, size.z});
    Quad(*m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), {-1, 0, 0}, color, {size.z, size.y});
    Quad(*m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), {0, 0, 1}, color, {size.x, size.y});
    Quad(*m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), {0, 0, -1}, color, {size.y, size.x});
    // The vertices sit only at the top and bottom, so the top keeps full colour, the bottom gets
    // 0.8 of it and the sides blend between.
    BakeHeightOcclusion(*m, 0.8f);
    return m;
}

std::shared_ptr<Mesh> Tube(const std::vector<Vec3>& points, float radius, int segments, Color color) {
    auto m = Named("tube");
    if (points.size() < 2) return m;
    const size_t n = points.size();
    std::vector<Vec3> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction between their two neighbours, which must not coincide;
        // the clamped indices leave each end with its single segment.
        Vec3 d = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        tangents[i] = glm::normalize(d);
    }
    // Parallel transport keeps the rings from twisting along the bends.
    Vec3 t0 = tangents[0];
    // The seed must not run along the tangent, or the cross product vanishes; an upright tube such
    // as the cylinder's takes x.
    Vec3 seed = std::abs(t0.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    std::vector<Vec3> normals(n), binormals(n);
    normals[0] = glm::normalize(glm::cross(seed, t0));
    for (size_t i = 1; i < n; ++i) {
        Vec3 prev = normals[i - 1];
        // Lays the previous ring's normal onto the plane across the new tangent. After a turn that
        // leaves nothing of it, the previous normal is reused.
        Vec3 nn = prev - tangents[i] * glm::dot(prev, tangents[i]);
        normals[i] = glm::length(nn) > 1e-6f ? glm::normalize(nn) : prev;
    }
    for (size_t i = 0; i < n; ++i) binormals[i] = glm::cross(tangents[i], normals[i]);
    float length = 0.0f;
    std::vector<float> along(n, 0.0f);
    // Running distance along the path, used as the second uv so a pattern keeps its scale however
    // the points are spaced.
    for (size_t i = 1; i < n; ++i) along[i] = length += glm::length(points[i] - points[i - 1]);

    Sheet(*m, segments, static_cast<int>(n - 1), color, [&](float u, float v, Vec3& p, Vec3& nrm, Vec2& uv) {
        // Sheet passes v as j / (n - 1); rounding recovers ring j where truncating could land one
        // short.
        size_t i = static_cast<size_t>(std::lround(v * static_cast<float>(n - 1)));
        float a = u * kTau;
        nrm = normals[i] * std::cos(a) + binormals[i] * std::sin(a);
        p = points[i] + nrm * radius;
        uv = {u * kTau * radius, along[i]};
    });
    for (int end = 0; end < 2; ++end) {
        size_t i = end == 0 ? 0 : n - 1;
        std::vector<Vec3> ring;
        // Stops before the full turn, since Cap joins the last point to the first itself.
        for (int s = 0; s < segments; ++s) {
            float a = kTau * s / segments;
            ring.push_back(points[i] + (normals[i] * std::cos(a) + binormals[i] * std::sin(a)) * radius);
        }
        Cap(*m, ring, points[i], end == 0 ? -tangents[i] : tangents[i], color);
    }
    return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Color color) {
    // A two-point tube along y, centred on the origin, with both caps included.
    auto m = Tube({{0, -height * 0.5f, 0}, {0, height * 0.5f, 0}}, radius, segments, color);
    m->name = "cylinder";
    return m;
}

std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int tubeSegments, Color color) {
    auto m = Named("torus");
    Sheet(*m, segments, tubeSegments, color, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        float a = u * kTau, b = v * kTau;
        // Angle a goes round the ring, which lies flat in xz, and b round the tube: b = 0 faces
        // away from the axis, half a turn faces towards it.
        n = {std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
        p = Vec3(std::cos(a), 0, std::sin(a)) * radius + n * tubeRadius;
        uv = {u * kTau * radius, v * kTau * tubeRadius};
    });
    return m;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, Color color) {
    auto m = Named("sphere");
    Sheet(*m, segments, rings, color, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        // Latitude runs from -90 to 90 degrees, so v = 0.25 lies at -45 and v = 0.5 on the
        // equator.
        float a = u * kTau, lat = (v - 0.5f) * 3.14159265f;
        n = {std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
        p = n * radius;
        uv = {u, v};
    });
    BakeHeightOcclusion(*m, 0.75f);
    return m;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, Color color) {
    auto m = Named("capsule");
    // The height includes both round ends: radius 0.5 and height 2 leave half = 0.5. A height
    // below the diameter gives a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int rings = 10;  // even: the middle row splits the two halves
    Sheet(*m, segments, rings + 1, color, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        int row = static_cast<int>(std::lround(v * (rings + 1)));
        // Rows 0..rings/2 are the lower cap up to its equator, the rest the upper cap.
        bool upper = row > rings / 2;
        // Rows 5 and 6 both give k = 5, the equator, once at -half and once at +half; the quads
        // between them are the straight side.
        int k = upper ? row - 1 : row;
        float lat = (static_cast<float>(k) / rings - 0.5f) * 3.14159265f;
        float a = u * kTau;
        n = {std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
        p = n * radius + Vec3(0, upper ? half : -half, 0);
        uv = {u, v};
    });
    BakeHeightOcclusion(*m, 0.8f);
    return m;
}

std::shared_ptr<Mesh> Wedge(float width, float length, float height, Color color, Color stripe) {
    auto m = Named("wedge");
    const float w = width * 0.5f;
    const float slope = std::sqrt(length * length + height * height);
    // Perpendicular to the slope, which climbs along (0, height, length) from the edge at z = 0.
    Vec3 up = glm::normalize(Vec3(0, length, -height));
    Color dark{color.r * stripe.r, color.g * stripe.g, color.b * stripe.b, color.a};
    // The riding face in bands: plain, then the darker lip.
    const float bands[] = {0.0f, 0.12f, 0.2f, 0.86f, 1.0f};
    for (int b = 0; b < 4; ++b) {
        float t0 = bands[b], t1 = bands[b + 1];
        // The stripe colour multiplies the base colour on the bands 0.12 to 0.2 and 0.86 to 1.
        // Each band has its own vertices, so the colour changes sharply.
        Color c = (b == 1 || b == 3) ? dark : color;
        Vec3 a0(-w, height * t0, length * t0), a1(w, height * t0, length * t0);
        Vec3 b1(w, height * t1, length * t1), b0(-w, height * t1, length * t1);
        Quad(*m, a0, a1, b1, b0, up, c, {width, slope * (t1 - t0)});
    }
    Quad(*m, {-w, 0, length}, {w, 0, length}, {w, height, length}, {-w, height, length}, {0, 0, 1}, color,
         {width, height});
    Quad(*m, {-w, 0, 0}, {w, 0, 0}, {w, 0, length}, {-w, 0, length}, {0, -1, 0}, color, {width, length});
    // Each side fans out from its bottom back corner through every band edge of the slope, so
    // no edge of the riding face ends mid-way along a side (no cracks).
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n(side, 0, 0);
        uint32_t corner = AddVertex(*m, {side * w, 0, length}, n, {length, 0}, color);
        uint32_t prev = 0;
        for (int b = 0; b <= 4; ++b) {
            float t = bands[b];
            uint32_t v = AddVertex(*m, {side * w, height * t, length * t}, n, {length * t, height * t}, color);
            // The first slope point only sets prev; each later one closes a triangle with the
            // corner, four to a side.
            if (b > 0) AddTriangle(*m, corner, prev, v);
            prev = v;
        }
    }
    BakeHeightOcclusion(*m, 0.82f);
    return m;
}

std::shared_ptr<Mesh> Plane(float width, float length, float tile, Color color) {
    auto m = Named("plane");
    const float w = width * 0.5f, l = length * 0.5f;
    // A few rows so the fog and shading interpolate well across a big field.
    Sheet(*m, 8, 8, color, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        p = {-w + u * width, 0.0f, -l + v * length};
        n = {0, 1, 0};
        // Taken from the position, so the uvs are centred on the origin: width 100 with tile 5
        // runs from -10 to 10.
        uv = Vec2(p.x, p.z) / tile;
    });
    return m;
}

}  // namespace fw::meshes
