// The code-made meshes: closed where they should be, normals of unit length pointing out,
// triangles wound the way the renderer culls, indices in range.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/MeshLibrary.h"

namespace {

using fw::Mesh;
using fw::Vec3;

// The size checks come first because the rest of the tests index normals, uvs and colors with the
// same number as positions, so the four arrays have to run in parallel. Three indices make a
// triangle, hence the remainder of 0.
void ExpectSane(const Mesh& m) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

/// Every edge, with vertices welded by position, is shared by exactly two triangles that run
/// it in opposite directions: a closed, consistently wound surface.
void ExpectClosed(const Mesh& m) {
    // Positions are scaled by 10000 and rounded, so 0.5 becomes 5000 and corners that differ by
    // float noise get one key. Vertices that share a place but differ in normal or uv have
    // separate indices, and without this weld the seam between them would count as open.
    auto key = [&](uint32_t i) {
        Vec3 p = m.positions[i] * 1e4f;
        return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    };
    using K = decltype(key(0));
    std::map<std::pair<K, K>, int> edges;
    // The remainder of 3 brings the last corner back to the first, so a triangle gives the
    // directed edges 0-1, 1-2 and 2-0.
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            K a = key(m.indices[t + e]), b = key(m.indices[t + (e + 1) % 3]);
            ASSERT_NE(a, b) << "a degenerate triangle";
            edges[{a, b}] += 1;
        }
    // A count of 1 for a directed edge, together with its reverse being present and held to the
    // same count, is what proves exactly two triangles per edge.
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "an edge run twice the same way";
        auto back = edges.find({edge.second, edge.first});
        ASSERT_NE(back, edges.end()) << "an open edge";
    }
}

/// Each face points away from `inside(p)`, the nearest interior point, and agrees with its
/// vertex normals; the enclosed volume is positive (clockwise seen from outside).
template <typename Inside>
void ExpectOutward(const Mesh& m, Inside inside) {
    // Sums the signed volumes of tetrahedra from the origin to each triangle. Parts outside the
    // solid cancel out, so a box of 2 x 1 x 3 adds up to 6, and the same box wound the other way
    // to -6.
    double volume = 0.0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        Vec3 face = glm::cross(b - a, c - a);
        Vec3 centre = (a + b + c) / 3.0f;
        // The cross product is not normalized, since the sign is all that counts; a sliver with no
        // area would give 0 and fail.
        EXPECT_GT(glm::dot(face, centre - inside(centre)), 0.0f) << "a face points in at " << t / 3;
        for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0.0f);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    EXPECT_GT(volume, 0.0);
}

// Interior point for shapes centred on the origin whose faces can all be seen from there.
Vec3 Origin(Vec3) { return Vec3(0.0f); }

TEST(MeshLibrary, BoxIsClosedAndOutward) {
    auto m = fw::meshes::Box({2.0f, 1.0f, 3.0f});
    ExpectSane(*m);
    ExpectClosed(*m);
    ExpectOutward(*m, Origin);
    // The argument is the full size and the box is centred, so the upper bound is half of 2, 1 and
    // 3.
    EXPECT_EQ(m->boundsMax(), Vec3(1.0f, 0.5f, 1.5f));
}

TEST(MeshLibrary, RoundShapesAreClosedAndOutward) {
    for (auto m : {fw::meshes::Cylinder(0.5f, 2.0f, 12), fw::meshes::Sphere(1.0f, 16, 10), fw::meshes::Capsule(0.3f, 1.6f)}) {
        SCOPED_TRACE(m->name);
        ExpectSane(*m);
        ExpectClosed(*m);
        // The long shapes are measured from a segment on the y axis between -0.5 and 0.5. A face
        // centre at (0.1, 1, 0) gets the interior point (0, 0.5, 0), so both its sideways and its
        // upward direction count as outward.
        ExpectOutward(*m, [&](Vec3 p) { return m->name == "sphere" ? Vec3(0.0f) : Vec3(0.0f, std::clamp(p.y, -0.5f, 0.5f), 0.0f); });
    }
}

TEST(MeshLibrary, TorusPointsAwayFromItsCoreCircle) {
    auto m = fw::meshes::Torus(1.0f, 0.2f, 24, 8);
    ExpectSane(*m);
    ExpectClosed(*m);
    ExpectOutward(*m, [](Vec3 p) {
        Vec3 flat(p.x, 0.0f, p.z);
        // The nearest point of the core circle, which works by a plain normalize because the main
        // radius is 1. From (0.8, 0, 0) it gives (1, 0, 0), so on the inner side of the ring
        // outward means towards the axis.
        return glm::normalize(flat);
    });
}

TEST(MeshLibrary, WedgeRisesAlongZAndIsClosed) {
    auto m = fw::meshes::Wedge(3.0f, 3.0f, 0.8f);
    ExpectSane(*m);
    ExpectClosed(*m);
    // One fixed point inside the wedge. The origin would not do, because the underside lies at y =
    // 0 and a face in the same plane as the interior point gives a dot product of 0.
    ExpectOutward(*m, [](Vec3) { return Vec3(0.0f, 0.25f, 2.0f); });
    EXPECT_NEAR(m->boundsMax().y, 0.8f, 1e-5f);
    EXPECT_NEAR(m->boundsMin().y, 0.0f, 1e-5f);
    // The lip band is darker than the run-up, so the edge reads from behind.
    float lip = 1.0f, runUp = 0.0f;
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // Looks at upward-facing vertices alone; the sides, back and underside have their own
        // shades and would blur the comparison.
        if (m->normals[i].y < 0.5f) continue;
        if (m->positions[i].z > 2.9f) lip = std::min(lip, m->colors[i].r);
        runUp = std::max(runUp, m->colors[i].r);
    }
    EXPECT_LT(lip, runUp * 0.8f);
}

TEST(MeshLibrary, BentTubeIsClosedAndKeepsItsRadius) {
    std::vector<Vec3> path = {{0, 0, 0}, {0, 0.5f, 0.2f}, {0.3f, 0.9f, 0.5f}, {0.8f, 1.0f, 0.6f}};
    auto m = fw::meshes::Tube(path, 0.05f, 10);
    ExpectSane(*m);
    ExpectClosed(*m);
    // A bent tube has no single point that sees all its faces, so the signed volume stands in for
    // ExpectOutward.
    double volume = 0.0;
    for (size_t t = 0; t < m->indices.size(); t += 3)
        volume += glm::dot(m->positions[m->indices[t]],
                           glm::cross(m->positions[m->indices[t + 1]], m->positions[m->indices[t + 2]])) / 6.0;
    EXPECT_GT(volume, 0.0);
    // Ring vertices (not the cap centres) sit one radius from their path point.
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // The points of the path lie over 0.5 apart, ten times the radius, so the nearest one is
        // the centre of the vertex's own ring. A cap centre lies on the path itself and gives
        // about 0.
        float best = 1e9f;
        for (const Vec3& p : path) best = std::min(best, glm::length(m->positions[i] - p));
        EXPECT_TRUE(best < 1e-5f || std::abs(best - 0.05f) < 1e-3f) << best;
    }
}

TEST(MeshLibrary, PlaneFacesUpWithUvsInTiles) {
    // There is no ExpectClosed here, as a flat sheet has open edges all round.
    auto m = fw::meshes::Plane(10.0f, 20.0f, 2.0f);
    ExpectSane(*m);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    EXPECT_NEAR(m->boundsMax().x - m->boundsMin().x, 10.0f, 1e-4f);
    float uMax = 0.0f;
    for (auto uv : m->uvs) uMax = std::max(uMax, uv.x);
    // Half the width of 10, divided by 2, is 2.5.
    EXPECT_NEAR(uMax, 2.5f, 1e-4f);
}

TEST(MeshLibrary, AppendMovesAndKeepsWindingUnderAMirror) {
    auto box = fw::meshes::Box({1.0f, 1.0f, 1.0f});
    Mesh m("combined");
    uint64_t before = m.version();
    // Scaling x by -1 mirrors the box and turns its triangles inside out unless the index order is
    // swapped as well. ExpectClosed would still pass with all of them turned, so ExpectOutward is
    // the check that notices.
    m.Append(*box, glm::scale(glm::mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f)));
    EXPECT_GT(m.version(), before);
    ExpectClosed(m);
    ExpectOutward(m, Origin);
}

}  // namespace
