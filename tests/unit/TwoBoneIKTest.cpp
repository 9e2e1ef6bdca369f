/*
 * Checks a two-bone limb solver by acting on its answer: a chain is solved for a goal, the
 * returned turns are applied to the resting joints, and the joints that come out are measured. The
 * resting leg has its ankle about 0.799 m straight below the hip and its knee 0.02 m in front of
 * that line, so the sign of z tells which way the knee bent. Goals in and out of reach, a partial
 * weight and unusable input each get their own cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/TwoBoneIK.h"
#include "platform/math/Rotation.h"

namespace fw::anim {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A leg hanging from the origin: 0.4 m thigh, 0.4 m shin, the knee a little forward.
constexpr Vec3 kHip{0.0f, 0.0f, 0.0f};
const Vec3 kKnee = glm::normalize(Vec3(0.0f, -1.0f, 0.05f)) * 0.4f;
const Vec3 kAnkle = kKnee + glm::normalize(Vec3(0.0f, -0.4f, -0.02f)) * 0.4f;
constexpr Vec3 kForwardHint{0.0f, -0.4f, 1.0f};

// Where the chain's joints are once the turns are applied the way a rig applies them.
struct Applied {
    Vec3 mid, end;
};
// The upper turn swings the thigh about the root. The shin is carried along by that same turn and
// then gets the lower one, hence lower * upper; the other order would turn the shin about the
// wrong axis whenever both turns are present.
Applied Apply(const TwoBoneTurns& t, Vec3 root, Vec3 mid, Vec3 end) {
    const Vec3 m = root + Rotate(t.upper, mid - root);
    return {m, m + Rotate(t.lower * t.upper, end - mid)};
}

TEST(TwoBoneIK, ReachesBendsAndBlendsAsTheCasesSay) {
    struct Case {
        const char* name;
        Vec3 target;
        Vec3 hint;
        float weight;
        Vec3 wantEnd;     // where the ankle must end up
        float bendSide;   // sign of the knee's offset along z from the hip-target line (0: on it)
    } cases[] = {
        {"reachable, knee forward", {0.1f, -0.6f, 0.2f}, kForwardHint, 1.0f, {0.1f, -0.6f, 0.2f}, 1.0f},
        {"reachable, knee back", {0.1f, -0.6f, 0.2f}, {0.0f, -0.4f, -1.0f}, 1.0f, {0.1f, -0.6f, 0.2f}, -1.0f},
        {"out of reach: straight at it", {0.0f, -2.0f, 0.0f}, kForwardHint, 1.0f, {0.0f, -0.8f, 0.0f}, 0.0f},
        {"next to the hip: folded up, the knee forward", {0.0f, -0.01f, 0.0f}, kForwardHint, 1.0f, {0.0f, -0.01f, 0.0f}, 1.0f},
        {"weight 0 leaves it be", {0.3f, -0.3f, 0.3f}, kForwardHint, 0.0f, kAnkle, 1.0f},
        {"a hint on the line: bends the way it bent", {0.0f, -0.7f, 0.0f}, {0.0f, -5.0f, 0.0f}, 1.0f, {0.0f, -0.7f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoBoneTurns t = SolveTwoBone(kHip, kKnee, kAnkle, c.target, c.hint, c.weight);
        const Applied a = Apply(t, kHip, kKnee, kAnkle);
        // The out-of-reach case expects 0.8 m, the sum of the two 0.4 m bones, however far the
        // goal is.
        EXPECT_NEAR(glm::distance(a.end, c.wantEnd), 0.0f, 2e-4f);
        EXPECT_NEAR(glm::distance(a.mid, t.mid), 0.0f, 1e-5f) << "the reported knee is where the turns put it";
        EXPECT_NEAR(glm::distance(a.end, t.end), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(a.mid, kHip), 0.4f, 1e-4f) << "the thigh keeps its length";
        EXPECT_NEAR(glm::distance(a.end, a.mid), 0.4f, 1e-4f) << "the shin keeps its length";
        // The knee's side of the line from the hip to where the ankle landed.
        const Vec3 line = glm::normalize(a.end - kHip);
        // What is left of the knee's offset once its part along the line is taken away. Its z is
        // positive for a knee in front, so multiplying by bendSide makes the wanted side positive
        // in both directions.
        const Vec3 off = (a.mid - kHip) - line * glm::dot(a.mid - kHip, line);
        if (c.bendSide == 0.0f)
            EXPECT_NEAR(glm::length(off), 0.0f, 1e-3f) << "a straight leg";
        else
            EXPECT_GT(off.z * c.bendSide, 0.0f) << "bent toward the hint";
    }
}

TEST(TwoBoneIK, HalfWeightEndsBetweenTheAnimatedEndAndTheGoal) {
    const Vec3 goal{0.2f, -0.5f, 0.3f};
    const Applied full = Apply(SolveTwoBone(kHip, kKnee, kAnkle, goal, kForwardHint, 1.0f), kHip, kKnee, kAnkle);
    const Applied half = Apply(SolveTwoBone(kHip, kKnee, kAnkle, goal, kForwardHint, 0.5f), kHip, kKnee, kAnkle);
    EXPECT_NEAR(glm::distance(full.end, goal), 0.0f, 2e-4f);
    // The resting ankle is about 0.47 m from this goal, so half weight has to land somewhere
    // between 0.05 m and that distance.
    EXPECT_GT(glm::distance(half.end, goal), 0.05f);
    EXPECT_LT(glm::distance(half.end, goal), glm::distance(kAnkle, goal));
}

TEST(TwoBoneIK, DegenerateChainsAndGoalsLeaveTheLimbAsItIs) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Vec3 root, mid, end, target;
    } cases[] = {
        {"no thigh", kHip, kHip, {0, -0.4f, 0}, {0.3f, -0.2f, 0}},
        {"no shin", kHip, kKnee, kKnee, {0.3f, -0.2f, 0}},
        {"a goal on the hip", kHip, kKnee, kAnkle, kHip},
        {"a goal of no number", kHip, kKnee, kAnkle, {nan, 0, 0}},
        {"a goal at no distance", kHip, kKnee, kAnkle, {INFINITY, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TwoBoneTurns t = SolveTwoBone(c.root, c.mid, c.end, c.target, kForwardHint);
        // A NaN or an infinity in the goal must not leak into the reported joints, and both turns
        // must come back as no turn at all.
        EXPECT_TRUE(Finite(t.mid) && Finite(t.end));
        EXPECT_FLOAT_EQ(Angle(t.upper, kIdentity), 0.0f);
        EXPECT_FLOAT_EQ(Angle(t.lower, kIdentity), 0.0f);
    }
}

}  // namespace
}  // namespace fw::anim
