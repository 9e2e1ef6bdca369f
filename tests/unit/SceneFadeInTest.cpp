// The first frame of a run leaves the 3D scene out; the scene then comes in under a cover of the
// horizon colour that only ever clears, and after the fade every frame is drawn whole again.
#include <gtest/gtest.h>

#include "platform/render/SceneFadeIn.h"

namespace fw {
namespace {

TEST(SceneFadeIn, NothingHeldDrawsEveryFrameUncovered) {
    scenefade::Reset();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(scenefade::BeginFrame());
        EXPECT_EQ(scenefade::coverOpacity(), 0.0f);
    }
}

TEST(SceneFadeIn, HeldFrameThenTheCoverClearsThenWholeFrames) {
    scenefade::Reset();
    scenefade::HoldNextFrame();
    EXPECT_FALSE(scenefade::BeginFrame()) << "the held frame draws no scene";
    float last = 1.0f;
    for (int i = 1; i <= scenefade::kFadeFrames; ++i) {
        ASSERT_TRUE(scenefade::BeginFrame()) << "fade frame " << i;
        const float cover = scenefade::coverOpacity();
        EXPECT_GT(cover, 0.0f) << "fade frame " << i;
        EXPECT_LT(cover, last) << "fade frame " << i << " covers no less than the one before";
        last = cover;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(scenefade::BeginFrame());
        EXPECT_EQ(scenefade::coverOpacity(), 0.0f) << "a cover left after the fade";
    }
}

TEST(SceneFadeIn, HoldingAgainMidFadeStartsOver) {
    scenefade::Reset();
    scenefade::HoldNextFrame();
    scenefade::BeginFrame();
    scenefade::BeginFrame();
    scenefade::HoldNextFrame();
    EXPECT_FALSE(scenefade::BeginFrame());
    EXPECT_TRUE(scenefade::BeginFrame());
    EXPECT_GT(scenefade::coverOpacity(), 0.9f);
    scenefade::Reset();
    EXPECT_TRUE(scenefade::BeginFrame());
    EXPECT_EQ(scenefade::coverOpacity(), 0.0f);
}

}  // namespace
}  // namespace fw
