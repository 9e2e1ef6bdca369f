// The tyre-mark ring buffer and the mesh it rebuilds.
#include <gtest/gtest.h>

#include "bike/Skidmarks.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"

namespace {

// Each test adds sections by hand, passing the number AddSkidMark returned as the next section's
// predecessor, with -1 for none; one engine step then turns them into a mesh to inspect.
class SkidmarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        fw::GameObject* go = fw::GameObject::Create("Skidmarks");
        go->AddComponent<fw::MeshFilter>();
        marks = go->AddComponent<Skidmarks>();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    /// A straight trail along +z of `n` sections, one metre apart.
    int Trail(int n, int last = -1, float x = 0.0f) {
        for (int i = 0; i < n; ++i) last = marks->AddSkidMark({x, 0, float(i)}, {0, 1, 0}, 0.5f, last);
        return last;
    }
    // Sections added since the last step are not in the mesh yet, so call this again after adding
    // more.
    const fw::Mesh& Rebuilt() {
        fw::Engine::Get().Step(1.0f / 60);  // the late step rebuilds
        return *marks->GetComponent<fw::MeshFilter>()->mesh;
    }
    Skidmarks* marks = nullptr;
};

// Each quad has four vertices of its own: the first two lie on the older section, the last two on
// the newer. Vertices 4 to 7 are therefore the second quad, running from z = 1 to z = 2.
TEST_F(SkidmarksTest, ATrailDrawsFromItsSecondSection) {
    Trail(1);
    EXPECT_EQ(Rebuilt().indices.size(), 0u) << "a lone section draws nothing";

    marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, 0.5f, 0);
    const fw::Mesh& two = Rebuilt();
    ASSERT_EQ(two.positions.size(), 4u) << "the second section makes the first quad";
    EXPECT_EQ(two.positions[0], two.positions[2]) << "which has no length";
    EXPECT_EQ(two.positions[1], two.positions[3]);

    marks->AddSkidMark({0, 0, 2}, {0, 1, 0}, 0.5f, 1);
    const fw::Mesh& three = Rebuilt();
    ASSERT_EQ(three.positions.size(), 8u);
    EXPECT_NEAR(three.positions[6].z - three.positions[4].z, 1.0f, 1e-5f) << "the third makes the first long quad";
    EXPECT_NEAR(three.positions[4].y, 0.02f, 1e-6f) << "lifted by groundOffset";
    EXPECT_NEAR(std::abs(three.positions[6].x - three.positions[7].x), 0.275f, 1e-5f) << "markWidth across";
    EXPECT_EQ(three.colors[6].a, 0.5f);
    const std::vector<uint32_t> firstQuad{0, 2, 1, 2, 3, 1};
    EXPECT_EQ(std::vector<uint32_t>(three.indices.begin(), three.indices.begin() + 6), firstQuad);
}

// The -1 returned for a refused mark is also the value for no predecessor, so a caller that feeds
// it back starts a new trail.
TEST_F(SkidmarksTest, IntensityIsCappedAndNegativeIsRefused) {
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 1.7f, -1), 0);
    EXPECT_EQ(marks->skidmarks[0].intensity, 1.0f);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, -0.1f, 0), -1);
    EXPECT_EQ(marks->numMarks, 1);
}

// Numbers keep counting past the 1024 slots, and section n sits in slot n % 1024: 1024 to 1029
// replace 0 to 5. Section 6 is still held, yet the segment that starts from it is already dropped.
TEST_F(SkidmarksTest, TheRingOverwritesTheOldestAndDropsTheirSegments) {
    Trail(1030);
    EXPECT_EQ(marks->numMarks, 1030);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(marks->skidmarks[slot].pos.z, float(1024 + slot)) << "slot " << slot;
    // Sections whose predecessor is 6 or older are not drawn: 1030 - 1024 = 6, so predecessors
    // 7..1028 remain, 1022 segments.
    EXPECT_EQ(Rebuilt().indices.size(), 6u * 1022);
}

// Left gets sections 0, 2, 4, 6 and right 1, 3, 5, 7, so a predecessor is two back, not one. Four
// sections a side give three quads each, six in all. The trails are 2 m apart, so a quad joining
// them would far exceed the 0.2 tolerance.
TEST_F(SkidmarksTest, TwoWheelsInterleaveAndEachFollowsItsOwnTrail) {
    int left = -1, right = -1;
    for (int i = 0; i < 4; ++i) {
        left = marks->AddSkidMark({-1, 0, float(i)}, {0, 1, 0}, 0.5f, left);
        right = marks->AddSkidMark({1, 0, float(i)}, {0, 1, 0}, 0.5f, right);
    }
    const fw::Mesh& m = Rebuilt();
    ASSERT_EQ(m.positions.size(), 4u * 6);
    for (size_t q = 0; q < 6; ++q) {
        const float x = m.positions[4 * q].x;
        EXPECT_NEAR(m.positions[4 * q + 2].x, x, 0.2f) << "a quad never joins the two trails";
    }
}

}  // namespace
