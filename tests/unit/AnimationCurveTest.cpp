// Animation curves: Hermite segments through keys with their own slopes, flat past either end.
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"

namespace {

using fw::AnimationCurve;
using fw::Keyframe;

TEST(AnimationCurve, EvaluatesThroughItsKeysAndHoldsPastTheEnds) {
    // 0 → 2 over 2 s leaving with slope 3 and arriving flat; then 2 → 1 over 1 s, flat both ends.
    const AnimationCurve c({{2, 2, 0, 0}, {0, 0, 0, 3}, {3, 1, 0, 0}});  // out of order on purpose
    const struct {
        float t, want;
    } cases[] = {
        {-5, 0}, {0, 0}, {2, 2}, {3, 1}, {10, 1},
        // s = 0.5 of [0, 2]: h00 0.5, h10 0.125, h01 0.5, h11 -0.125 → 0.125·2·3 + 0.5·2 = 1.75
        {1, 1.75f},
        // s = 0.5 of [2, 3], flat tangents: half-way between 2 and 1
        {2.5f, 1.5f},
    };
    for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-5f) << "t = " << k.t;
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f) << "kept in time order";
}

TEST(AnimationCurve, LinearSingleKeyAndEmptyCurves) {
    const AnimationCurve ramp = AnimationCurve::Linear(1, 10, 3, 20);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(ramp.Evaluate(t), 10 + 5 * (t - 1), 1e-4f) << t;
    EXPECT_FLOAT_EQ(ramp.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(ramp.Evaluate(9), 20);
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 4, 1, 1}}).Evaluate(123), 4) << "one key: its value everywhere";
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 4, 1, 1}}).Evaluate(-5), 4);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

}  // namespace
