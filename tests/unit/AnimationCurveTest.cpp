#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationCurve.h"

namespace fw::anim {
namespace {

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndTheEnds) {
    // 0 → 10 over 2 s, arriving flat; then on to 4 at 3 s on a slope of -6 either side of the key.
    AnimationCurve curve({{2.0f, 10.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, -6.0f, 0.0f}});
    struct Case {
        const char* name;
        float time, want;
    } cases[] = {
        {"on the first key", 0.0f, 0.0f},
        {"flat tangents: the middle is the mean", 1.0f, 5.0f},
        {"eased: a quarter in is 15.625 %", 0.5f, 1.5625f},
        {"on an inner key (keys given out of order)", 2.0f, 10.0f},
        {"a straight line where the tangents match its slope", 2.5f, 7.0f},
        {"on the last key", 3.0f, 4.0f},
        {"clamped before", -5.0f, 0.0f},
        {"clamped after", 9.0f, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.want, 1e-5f) << c.name;
}

TEST(AnimationCurve, LoopsEitherWayOutsideItsKeys) {
    AnimationCurve turn = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 360.0f);
    turn.preWrap = turn.postWrap = CurveWrap::Loop;
    EXPECT_NEAR(turn.Evaluate(2.0f), 180.0f, 1e-3f);
    EXPECT_NEAR(turn.Evaluate(4.0f), 180.0f, 1e-3f) << "one span on";
    EXPECT_NEAR(turn.Evaluate(10.5f), 270.0f, 1e-3f) << "many spans on";
    EXPECT_NEAR(turn.Evaluate(0.5f), 270.0f, 1e-3f) << "before the first key, from the end";
    EXPECT_NEAR(turn.Evaluate(-3.0f), 0.0f, 1e-3f);
}

TEST(AnimationCurve, FewOrStackedKeysGiveNumbersNotFaults) {
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f) << "no keys";
    AnimationCurve one({{1.0f, 7.0f}});
    one.postWrap = CurveWrap::Loop;
    EXPECT_EQ(one.Evaluate(-3.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(5.0f), 7.0f) << "one key loops to itself";
    // A step: two keys at one time jump at that time.
    AnimationCurve step({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}});
    EXPECT_NEAR(step.Evaluate(0.999f), 0.0f, 1e-3f);
    EXPECT_NEAR(step.Evaluate(1.5f), 5.0f, 1e-6f);
    AnimationCurve stacked({{1.0f, 2.0f}, {1.0f, 3.0f}});
    stacked.postWrap = CurveWrap::Loop;
    EXPECT_TRUE(std::isfinite(stacked.Evaluate(4.0f))) << "no span to loop over";
    EXPECT_EQ(AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 3.0f).Evaluate(std::nanf("")), 1.0f);
    AnimationCurve added;
    added.AddKey({2.0f, 4.0f});
    added.AddKey({0.0f, 0.0f, 2.0f, 2.0f});
    ASSERT_EQ(added.keys().size(), 2u);
    EXPECT_NEAR(added.Evaluate(1.0f), 2.5f, 1e-5f) << "an added key takes its place in time";
}

}  // namespace
}  // namespace fw::anim
