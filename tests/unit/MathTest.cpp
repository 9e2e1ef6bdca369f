/*
 * Checks the angle, rotation and vector functions in two ways: against tables of values worked by
 * hand, and against properties that must hold at each step of a loop, such as never passing the
 * target. Angles are in degrees, with x right, y up and z forward. Near, SameRotation and
 * SameAngle do the tolerant comparisons, so that a quaternion's sign or a full turn does not count
 * as a difference. Exact comparisons are kept for results that must land on a value precisely. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

namespace fw {
namespace {

using mathf::DeltaAngle;

constexpr float kS = 0.70710678f;  // sin 45 = cos 45

::testing::AssertionResult Near(Vec3 got, Vec3 want, float tol = 1e-5f) {
    // The tolerance bounds the length of the error vector, not each component on its own.
    if (vec::Distance(got, want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z
                                         << ") want (" << want.x << ", " << want.y << ", "
                                         << want.z << ")";
}

// Same rotation, whichever sign the quaternion has.
::testing::AssertionResult SameRotation(Quat a, Quat b, float tolDegrees = 1e-3f) {
    // The sign drops out because Angle gives 0 between a quaternion and its negation, so the
    // tolerance is a plain number of degrees.
    const float angle = Angle(a, b);
    if (angle <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

::testing::AssertionResult SameAngle(float got, float want, float tol = 1e-3f) {
    // Wrapping the difference first lets 359.9995 pass against 0. It also means this check cannot
    // tell 360 from 0, so range has to be tested separately.
    if (std::fabs(DeltaAngle(got, want)) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want << " (mod 360)";
}

// ---- Euler angles --------------------------------------------------------------------------

struct EulerCase {
    // Degrees about x (pitch), y (yaw) and z (roll).
    Vec3 angles;
    Vec3 right, up, forward;  // where the basis vectors end up, worked by hand
};

TEST(Euler, TurnsBasisVectorsAsWorkedByHand) {
    // For example (45, 90, 0): pitch takes forward from (0, 0, 1) to (0, -kS, kS), then yaw swings
    // its z part onto x, giving (kS, -kS, 0). Yaw before pitch would leave forward at (1, 0, 0),
    // so the row fails if the order changes.
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},     // yaw: forward turns right
        {{0, -90, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},     // pitch: nose goes down
        {{-30, 0, 0}, {1, 0, 0}, {0, 0.8660254f, -0.5f}, {0, 0.5f, 0.8660254f}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},     // roll: right goes up
        // Pairs pin the order: roll first, then pitch, then yaw.
        {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{45, 90, 0}, {0, 0, -1}, {kS, kS, 0}, {kS, -kS, 0}},
        {{90, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // gimbal lock: same as (90, 0, 0)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.angles.x << ", " << c.angles.y << ", "
                                          << c.angles.z << ")");
        const Quat q = Euler(c.angles.x, c.angles.y, c.angles.z);
        EXPECT_TRUE(Near(Right(q), c.right));
        EXPECT_TRUE(Near(Up(q), c.up));
        EXPECT_TRUE(Near(Forward(q), c.forward));
        // A rotation is linear, so (1, 2, 3) must land on the same mix of the turned basis
        // vectors. This ties Rotate to Right, Up and Forward.
        EXPECT_TRUE(Near(Rotate(q, {1, 2, 3}), c.right * 1.0f + c.up * 2.0f + c.forward * 3.0f));
        EXPECT_TRUE(SameRotation(Euler(c.angles), q));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    }
}

TEST(Euler, AnglesReadBackInRange) {
    struct Case { Vec3 in, out; };
    // The pitches stay within 89 degrees of level, so each triple reads back as itself, with only
    // whole turns added: -30 becomes 330 and 400 becomes 40.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, -170, 120}, {45, 190, 120}},
        {{-89, 179, -179}, {271, 179, 181}},
        {{89, 359.5f, 0.5f}, {89, 359.5f, 0.5f}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720, -360}, {0, 0, 0}},
        {{-0.0f, -0.0f, -0.0f}, {0, 0, 0}},
        {{-1e-6f, -1e-6f, -1e-6f}, {0, 0, 0}},  // rounds to 360, which must read as 0
        {{5, 400, -370}, {5, 40, 350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", "
                                          << c.in.z << ")");
        const Vec3 e = EulerAngles(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // Negative zero passes the check for >= 0, so the sign bit is tested as well.
            EXPECT_FALSE(std::signbit(e[i]));
            // SameAngle would accept 360 for 0, so this bound is what enforces the half-open
            // range.
            EXPECT_LT(e[i], 360.0f);
            EXPECT_TRUE(SameAngle(e[i], c.out[i], 2e-3f)) << "axis " << i;
        }
    }
}

TEST(Euler, AnyRotationReadsBackAsTheSameRotation) {
    // A grid over all three angles, including pitches past 90 (which read back as a different
    // but equivalent triple) and the gimbal-lock pitches themselves.
    for (float x = -180; x < 360; x += 30)
        for (float y = -180; y < 360; y += 45)
            for (float z = -180; z < 360; z += 40) {
                // A pitch of 120 alone, for instance, is the same rotation as (60, 180, 180). That
                // is why the rotations are compared here and not the angles.
                const Quat q = Euler(x, y, z);
                const Vec3 e = EulerAngles(q);
                ASSERT_TRUE(SameRotation(Euler(e), q, 2e-3f))
                    << "Euler(" << x << ", " << y << ", " << z << ")";
                // Pitch reads back within [-90, 90].
                ASSERT_TRUE(e.x <= 90.0f + 1e-3f || e.x >= 270.0f - 1e-3f) << e.x;
            }
}

TEST(Euler, GimbalLockPutsEverythingIntoYaw) {
    struct Case { Vec3 in; float x, y; };
    // With the nose straight down or up, yaw and roll turn about the same vertical line, so only
    // their combination can be recovered: 30 - 40 = -10 looking down, 30 + 40 = 70 looking up.
    const std::vector<Case> cases = {
        {{90, 30, 40}, 90, -10},    // pitched straight down: only y - z survives
        {{90, 0, 0}, 90, 0},
        {{-90, 30, 40}, 270, 70},   // straight up: y + z
        {{270, 10, -50}, 270, -40},
        {{90, -170, 30}, 90, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", "
                                          << c.in.z << ")");
        const Quat q = Euler(c.in);
        const Vec3 e = EulerAngles(q);
        // Many yaw and roll pairs describe a locked rotation. The chosen one has a roll of exactly
        // zero, hence the comparison without tolerance.
        EXPECT_EQ(e.z, 0.0f);
        EXPECT_TRUE(SameAngle(e.x, c.x));
        EXPECT_TRUE(SameAngle(e.y, c.y, 0.05f));
        EXPECT_TRUE(SameRotation(Euler(e), q, 0.05f));
    }
}

TEST(Euler, NearGimbalLockStaysEquivalent) {
    // Either side of the switch to the locked decomposition (about 0.03 degrees from 90).
    for (float x : {89.0f, 89.9f, 89.97f, 89.99f, 89.999f, 90.001f, 90.03f, 90.1f, -89.95f,
                    -89.971f, -89.995f})
        for (float z : {-135.0f, 25.0f, 100.0f}) {
            // Close to the pole a small error can move a large amount between yaw and roll, so
            // single angles are not compared. A pitch of 90.1 also reads back as 89.9 with yaw and
            // roll each turned by 180.
            const Quat q = Euler(x, 33.0f, z);
            EXPECT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 0.07f)) << x << ", " << z;
        }
}

// ---- angles as floats ----------------------------------------------------------------------

TEST(Mathf, DeltaAngleIsShortestAcrossTheWrap) {
    struct Case { float from, to, delta; };
    // The raw difference is brought into the range above -180 up to and including 180: from -450
    // to 45 it is 495, less 360 gives 135. From 0 to -180 it therefore reads +180.
    const std::vector<Case> cases = {
        {350, 10, 20},   {10, 350, -20},  {0, 180, 180},   {180, 0, 180},
        {0, -180, 180},  {0, 540, 180},   {-170, 170, -20}, {720, 10, 10},
        {359, 0, 1},     {0, 359, -1},    {90, 90, 0},      {-450, 45, 135},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
    // Exactly half a turn is +180, never -180.
    for (float a : {0.0f, 37.0f, -200.0f, 1e4f}) EXPECT_EQ(DeltaAngle(a, a + 180.0f), 180.0f);
}

TEST(Mathf, LerpAngleGoesTheShortWay) {
    struct Case { float a, b, t, want; };
    // From 350 to 10 the short difference is +20, so a quarter of the way is 355, not the 265 that
    // plain interpolation gives. With t = 2 the result stops at 10 and does not run on to 30.
    const std::vector<Case> cases = {
        {350, 10, 0.5f, 0},  {10, 350, 0.25f, 5}, {350, 10, 0.25f, 355}, {-170, 170, 0.5f, 180},
        {350, 10, 0, 350},   {350, 10, 1, 10},
        {350, 10, 2, 10},    {350, 10, -1, 350},  // t clamped
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameAngle(mathf::LerpAngle(c.a, c.b, c.t), c.want, 1e-4f))
            << c.a << " -> " << c.b << " at " << c.t;
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case { float t, length, repeat, pingPong; };
    // Repeat counts up from the next lower multiple of length, also for negative t: -1 with length
    // 3 gives 2. PingPong folds a cycle of twice the length: 4 is one past the turn at 3, so it
    // comes back to 2.
    const std::vector<Case> cases = {
        {0, 3, 0, 0},  {1, 3, 1, 1},      {3, 3, 0, 3},     {4, 3, 1, 2},
        {7, 3, 1, 1},  {-1, 3, 2, 1},     {-4, 3, 2, 2},    {5.5f, 2, 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
    // In float, 360 - 1e-8 rounds to 360 itself, so a plain wrap would return the length, which
    // must stay excluded.
    EXPECT_LT(mathf::Repeat(-1e-8f, 360.0f), 360.0f);
}

TEST(Mathf, LerpsClampAndInvert) {
    EXPECT_FLOAT_EQ(mathf::Lerp(2, 6, 0.25f), 3);
    EXPECT_FLOAT_EQ(mathf::Lerp(2, 6, 1.5f), 6);
    EXPECT_FLOAT_EQ(mathf::Lerp(2, 6, -1), 2);
    EXPECT_FLOAT_EQ(mathf::LerpUnclamped(2, 6, 1.5f), 8);
    EXPECT_FLOAT_EQ(mathf::InverseLerp(2, 6, 3), 0.25f);
    // A descending range works too: (3 - 6) / (2 - 6) = 0.75.
    EXPECT_FLOAT_EQ(mathf::InverseLerp(6, 2, 3), 0.75f);
    EXPECT_FLOAT_EQ(mathf::InverseLerp(2, 6, 10), 1);
    // Equal ends would make this 0 / 0; the result is defined as 0.
    EXPECT_FLOAT_EQ(mathf::InverseLerp(4, 4, 4), 0);
}

TEST(Mathf, SignAndApproximately) {
    // Zero of either sign counts as positive, so Sign never returns 0 and can serve as a direction
    // factor.
    EXPECT_EQ(mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(mathf::Sign(-1e-30f), -1.0f);
    EXPECT_TRUE(mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative to size
    EXPECT_TRUE(mathf::Approximately(0.0f, 0.0f));
    // The relative gap here is 1e-4, against 5e-7 for the pair around 1e6 that must pass.
    EXPECT_FALSE(mathf::Approximately(1.0f, 1.0001f));
    // Next to zero a relative allowance shrinks to almost nothing, and 1e-6 must still count as
    // different.
    EXPECT_FALSE(mathf::Approximately(0.0f, 1e-6f));
}

// ---- approach ------------------------------------------------------------------------------

TEST(MoveTowards, StepsWithoutOvershooting) {
    struct Case { float from, to, step; };
    // The third case has a step larger than the whole distance, and the fourth starts on its
    // target, so its loop never runs.
    for (const Case c : {Case{0, 10, 3}, Case{10, -2.5f, 0.7f}, Case{1, 1.1f, 5}, Case{-3, -3, 1}}) {
        float v = c.from;
        float prevGap = std::fabs(c.to - v);
        // The exact comparison ends the loop only if the last step returns the target itself. The
        // slowest case, 12.5 at 0.7 a step, needs 18 steps, so the cap of 100 is reached only on
        // failure.
        for (int i = 0; i < 100 && v != c.to; ++i) {
            const float next = mathf::MoveTowards(v, c.to, c.step);
            EXPECT_LE(std::fabs(next - v), c.step + 1e-6f);
            EXPECT_LE(std::fabs(c.to - next), prevGap);              // closer each step
            // The remaining gap must keep the sign of the whole trip or be zero; a negative
            // product means the target was passed.
            EXPECT_GE((c.to - next) * (c.to - c.from), 0.0f);        // never past the target
            prevGap = std::fabs(c.to - next);
            v = next;
        }
        EXPECT_EQ(v, c.to);
    }
}

TEST(MoveTowards, AngleCrossesTheWrapAndLandsOnTarget) {
    float a = 350;
    std::vector<float> seen;
    // The steps are 357, then 364 (the same as 4), then the last 6 degrees, which are fewer than
    // 7. The final value must be 10 as passed in, not 370, or the exact test would keep the loop
    // going.
    for (int i = 0; i < 10 && a != 10.0f; ++i) seen.push_back(a = mathf::MoveTowardsAngle(a, 10, 7));
    EXPECT_EQ(a, 10.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(SameAngle(seen[0], 357));
    EXPECT_TRUE(SameAngle(seen[1], 4));
    // Going the other way round the circle is longer and must not be taken.
    EXPECT_TRUE(SameAngle(mathf::MoveTowardsAngle(10, 350, 5), 5));
}

TEST(MoveTowards, VectorStepsAlongTheLineAndStops) {
    const Vec3 from{0, 0, 0}, to{3, 4, 0};
    EXPECT_TRUE(Near(vec::MoveTowards(from, to, 1), {0.6f, 0.8f, 0}));
    // The distance is exactly 5, so a step equal to it already counts as arriving and must give
    // the target without rounding.
    EXPECT_EQ(vec::MoveTowards(from, to, 5), to);
    EXPECT_EQ(vec::MoveTowards(from, to, 50), to);
    EXPECT_EQ(vec::MoveTowards(to, to, 1), to);
}

struct DampCase {
    float from, to, velocity, smoothTime, dt;
};

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    const std::vector<DampCase> cases = {
        {0, 10, 0, 0.3f, 1 / 60.0f},
        {10, -5, 0, 1.0f, 1 / 30.0f},
        {0, 1, 100, 0.2f, 1 / 60.0f},   // carried velocity toward the target
        {0, 1, -20, 0.2f, 1 / 60.0f},   // and away from it
        {0, 10, 0, 0.1f, 0.5f},         // frames much longer than the smooth time
        {0, 10, 50, 0.1f, 0.5f},
        {3, 4, 0, 0, 1 / 60.0f},        // zero smooth time snaps, no NaN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " v0 " << c.velocity
                                          << " smooth " << c.smoothTime << " dt " << c.dt);
        // Multiplying by the direction lets one check serve rising and falling cases: going from
        // 10 to -5, a value of -6 gives (-6 + 5) * -1 = 1 and fails.
        const float dir = mathf::Sign(c.to - c.from);
        float v = c.from, vel = c.velocity;
        for (int i = 0; i < 2000; ++i) {
            // vel is both read and updated, so it must be carried unchanged from one call to the
            // next; it is the state of the motion.
            v = mathf::SmoothDamp(v, c.to, vel, c.smoothTime, c.dt);
            ASSERT_TRUE(std::isfinite(v) && std::isfinite(vel));
            ASSERT_LE((v - c.to) * dir, 0.0f) << "overshot at step " << i << ": " << v;
        }
        EXPECT_NEAR(v, c.to, 1e-4f);
        EXPECT_NEAR(vel, 0.0f, 1e-3f);
    }
}

TEST(SmoothDamp, StaysUnderMaxSpeed) {
    const float maxSpeed = 5, dt = 1 / 60.0f;
    float v = 0, vel = 0, fastest = 0;
    int steps = 0;
    // At 5 units a second the 100 units take at least 20 s, or 1200 steps, so 5000 leaves ample
    // room and also ends the loop if the value stalls.
    for (; steps < 5000 && std::fabs(v - 100) > 1e-3f; ++steps) {
        const float next = mathf::SmoothDamp(v, 100, vel, 1.0f, dt, maxSpeed);
        // The speed comes from the distance really moved, not from vel, so the limit is checked on
        // what a caller would see.
        fastest = std::max(fastest, (next - v) / dt);
        ASSERT_LE(next, 100.0f);
        v = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.0001f);
    EXPECT_GT(fastest, maxSpeed * 0.5f);  // the limit slows it, it does not stop it
    EXPECT_LT(steps, 5000);
    // Without the limit the same spring covers most of the way in a second or two.
    float free = 0, freeVel = 0;
    for (int i = 0; i < 120; ++i) free = mathf::SmoothDamp(free, 100, freeVel, 1.0f, dt);
    EXPECT_GT(free, 50.0f);
}

TEST(SmoothDamp, AngleTakesTheShortWayAndSettles) {
    struct Case { float from, to; };
    for (const Case c : {Case{350, 10}, Case{10, 350}, Case{-170, 170}, Case{0, 179}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        // None of the cases has a delta of zero, so it is usable as a divisor below.
        const float delta = DeltaAngle(c.from, c.to);
        float a = c.from, vel = 0;
        for (int i = 0; i < 600; ++i) {
            a = mathf::SmoothDampAngle(a, c.to, vel, 0.25f, 1 / 60.0f);
            // Measured from the start, progress runs from 0 to delta and never beyond.
            const float progress = (a - c.from) / delta;
            // The value must not be wrapped on the way: from 350 it runs on to 370, which is
            // progress 1. Wrapped to 10 it would read (10 - 350) / 20 = -17.
            ASSERT_GE(progress, -1e-6f);
            ASSERT_LE(progress, 1.0f + 1e-6f);
        }
        EXPECT_TRUE(SameAngle(a, c.to, 1e-3f));
    }
    float a = 0, vel = 0, fastest = 0;
    for (int i = 0; i < 60; ++i) {
        const float next = mathf::SmoothDampAngle(a, 180, vel, 0.5f, 1 / 60.0f, 90);
        // Half a turn may be taken either way, so only the size of the step counts; times 60 makes
        // it degrees per second.
        fastest = std::max(fastest, std::fabs(next - a) * 60.0f);
        a = next;
    }
    EXPECT_LE(fastest, 90.0f * 1.0001f);
}

// ---- quaternions ---------------------------------------------------------------------------

TEST(LookRotation, ForwardAlongDirectionUpTowardUp) {
    struct Case { Vec3 dir, up; };
    // The up vectors need be neither unit length nor perpendicular to dir; they only choose the
    // roll.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 1, 0}},     {{0, 0, -1}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}},    {{-3, 0.5f, -1}, {0, 1, 0}}, {{0.001f, 1, 0}, {0, 1, 0}},
        {{0, 0, 5}, {1, 0, 0}},    {{2, -1, 0.5f}, {0, 0, 3}},  {{-1, -1, -1}, {1, 1, 0}},
        // Parallel to up: any roll will do, but it must still be a rotation facing dir.
        {{0, 1, 0}, {0, 1, 0}},    {{0, -5, 0}, {0, 1, 0}},    {{3, 0, 0}, {-1, 0, 0}},
        {{1, 1, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dir (" << c.dir.x << ", " << c.dir.y << ", "
                                          << c.dir.z << ") up (" << c.up.x << ", " << c.up.y
                                          << ", " << c.up.z << ")");
        const Quat q = LookRotation(c.dir, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        const Vec3 f = vec::Normalized(c.dir);
        EXPECT_TRUE(Near(Forward(q), f));
        const Vec3 side = vec::Cross(c.up, f);
        // When up is zero or nearly parallel to dir, the cross product gives no usable side
        // direction, so the roll is left unchecked. Otherwise up x forward is the expected right.
        if (vec::Magnitude(side) > 1e-3f) {
            const Vec3 u = Up(q);
            EXPECT_NEAR(vec::Dot(u, vec::Normalized(side)), 0.0f, 1e-5f);  // in up/forward plane
            EXPECT_GT(vec::Dot(u, c.up), 0.0f);                            // leaning toward up
            EXPECT_TRUE(Near(Right(q), vec::Normalized(side)));
        }
    }
}

TEST(LookRotation, MatchesEulerAndDegenerateInputs) {
    EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, -1}), Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), Euler(45, 0, 0)));
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 1}, {-1, 0, 0}), Euler(0, 0, 90)));
    // The direction is opposite to up, so the roll is open in principle; this pins the choice to a
    // pure pitch, with no yaw or roll.
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 0}), Euler(90, 0, 0)));  // straight down: pitch
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), kIdentity));
}

TEST(Slerp, EndpointsMidpointAndConstantSpeed) {
    const Quat a = Euler(10, 20, 30);
    const Quat b = Euler(-40, 120, 5);
    const float total = Angle(a, b);
    // Guards the test itself: with a and b close together, the proportional checks below would
    // pass almost regardless.
    ASSERT_GT(total, 30.0f);

    EXPECT_TRUE(SameRotation(Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -0.5f), a));  // t clamped
    EXPECT_TRUE(SameRotation(Slerp(a, b, 1.5f), b));
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, AngleAxis(90, vec::kUp), 0.5f), AngleAxis(45, vec::kUp)));
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        const Quat m = Slerp(a, b, t);
        EXPECT_NEAR(glm::length(m), 1.0f, 1e-5f);
        // The turn covered must be proportional to t. A normalised linear blend agrees at the ends
        // and the middle but misses at values such as 0.25.
        EXPECT_NEAR(Angle(a, m), t * total, 1e-2f) << t;
        EXPECT_NEAR(Angle(m, b), (1 - t) * total, 1e-2f) << t;
    }
    // -b is the same rotation as b; the path must still be the short one.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), Slerp(a, b, 0.5f)));
    // The short way is 170 degrees, so halfway is 85. Without a sign flip for -c, the path would
    // go 190 degrees the other way and be at -95 halfway.
    const Quat c = AngleAxis(170, vec::kUp);
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, -c, 0.5f), AngleAxis(85, vec::kUp)));
    // Nearly equal inputs must not divide by a vanishing sine.
    const Quat tiny = AngleAxis(1e-4f, vec::kRight);
    // For so small a turn the cosine rounds to 1 in float, so an angle taken from it would be 0
    // and so would its sine.
    const Quat m = Slerp(kIdentity, tiny, 0.5f);
    EXPECT_TRUE(std::isfinite(m.w) && std::isfinite(m.x));
    EXPECT_TRUE(SameRotation(m, kIdentity, 1e-3f));
}

TEST(Quaternions, LerpNormalisesAndTakesTheShortWay) {
    const Quat a = kIdentity, b = AngleAxis(160, vec::kUp);
    // At t = 0.5 a normalised blend lies exactly halfway by symmetry, so 80 can be expected; other
    // values of t would not match an even turn. Blending toward -b without a flip would give -100.
    const Quat m = Lerp(a, -b, 0.5f);
    EXPECT_NEAR(glm::length(m), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(m, AngleAxis(80, vec::kUp)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 3), b));
}

TEST(Quaternions, AngleIsAccurateForSmallAndLargeTurns) {
    for (float deg : {0.0f, 0.01f, 0.5f, 45.0f, 179.0f, 180.0f}) {
        const Quat base = Euler(20, 30, 40);
        // The turn is applied on the right of base, so base cancels and only deg remains. At 0.01
        // degrees the float cosine of the half angle is already 1, so an arccosine of the dot
        // product would read 0 and miss the tolerance.
        EXPECT_NEAR(Angle(base, base * AngleAxis(deg, {1, 2, 3})), deg, 1e-3f) << deg;
        EXPECT_NEAR(Angle(base * AngleAxis(deg, {1, 2, 3}), base), deg, 1e-3f) << deg;
    }
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(270, vec::kUp)), 90.0f, 1e-3f);  // the short way
    EXPECT_NEAR(Angle(kIdentity, -kIdentity), 0.0f, 1e-6f);
}

TEST(Quaternions, RotateTowardsStepsAndStops) {
    const Quat from = Euler(0, 0, 0), to = Euler(0, 100, 0);
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30), Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 100), to));
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 500), to));  // never past
    Quat q = Euler(80, 10, -30);
    const Quat goal = Euler(-20, 200, 60);
    int steps = 0;
    // The loop needs an angle of exactly zero, so the last step has to return the goal itself.
    // Rotations are at most 180 degrees apart, which is 26 steps of 7.
    while (Angle(q, goal) > 0 && steps < 100) {
        const float before = Angle(q, goal);
        q = RotateTowards(q, goal, 7);
        // Each step must close the full 7 degrees, or whatever is left; the extra 1e-2 allows for
        // rounding.
        EXPECT_LE(Angle(q, goal), std::max(0.0f, before - 7) + 1e-2f);
        ++steps;
    }
    EXPECT_LT(steps, 100);
}

TEST(Quaternions, FromToRotationMapsDirections) {
    struct Case { Vec3 from, to; };
    // Opposite directions have a zero cross product and so no natural axis; the nearly opposite
    // pairs have one that is tiny and easily lost to rounding. Lengths differ on purpose, since
    // only direction matters.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}},   {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 2}, {0, 0, 7}},
        {{0, 0, 1}, {0, 0, -1}},  {{1, 0, 0}, {-3, 0, 0}},    {{0, 1, 0}, {0, -1, 0}},
        {{1, 1, 0}, {-1, -1, 0}}, {{0, 0, 1}, {1e-4f, 0, -1}},  {{0, 0, 1}, {0, -3e-3f, -1}},
        {{1, 0, 0}, {-1, 1e-5f, 2e-5f}}, {{0, 0, 1}, {0, 1e-5f, 1}},
    };
    for (const auto& c : cases) {
        const Quat q = FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(Rotate(q, vec::Normalized(c.from)), vec::Normalized(c.to), 2e-6f))
            << c.from.x << "," << c.from.y << "," << c.from.z;
        // Mapping from onto to still leaves a free twist about to. Requiring the smallest angle
        // rules that twist out.
        EXPECT_NEAR(Angle(kIdentity, q), vec::Angle(c.from, c.to), 1e-2f);  // the smallest turn
    }
    // Turning forward around keeps up up.
    EXPECT_TRUE(Near(Up(FromToRotation(vec::kForward, vec::kBack)), vec::kUp));
    // A zero vector has no direction to turn from, so the answer is no rotation.
    EXPECT_TRUE(SameRotation(FromToRotation(vec::kZero, vec::kUp), kIdentity));
}

TEST(Quaternions, InverseUndoesAndAxisHelpers) {
    const Quat q = Euler(33, -71, 140);
    const Vec3 v{0.3f, -2, 5};
    EXPECT_TRUE(Near(Rotate(Inverse(q), Rotate(q, v)), v));
    EXPECT_TRUE(SameRotation(Inverse(q) * q, kIdentity));
    EXPECT_TRUE(SameRotation(Normalize(q * 3.0f), q));
    // A zero quaternion cannot be scaled to unit length; it becomes the identity instead of NaN.
    EXPECT_TRUE(SameRotation(Normalize(Quat(0, 0, 0, 0)), kIdentity));
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 5, 0}), Euler(0, 90, 0)));  // axis need not be unit
    EXPECT_TRUE(SameRotation(AngleAxis(90, vec::kZero), kIdentity));
    EXPECT_NEAR(vec::Dot(Right(q), Up(q)), 0.0f, 1e-6f);
    // Pins the handedness: a mirrored basis would give the opposite of forward.
    EXPECT_TRUE(Near(vec::Cross(Right(q), Up(q)), Forward(q)));
}

// ---- vectors -------------------------------------------------------------------------------

TEST(Vector, AnglesAndSignedAngles) {
    struct Case { Vec3 a, b; float angle; };
    // The 1e-4 rows need a method that holds up at both ends of the range: the float cosine of
    // 0.0057 degrees is 1, which would read as 0. A zero vector gives an angle of 0.
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 0, 1}, 90},  {{1, 0, 0}, {2, 0, 0}, 0},   {{1, 0, 0}, {-1, 0, 0}, 180},
        {{1, 1, 0}, {1, 0, 0}, 45},  {{0, 0, 0}, {1, 0, 0}, 0},   {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},
        {{1, 0, 0}, {-1, 1e-4f, 0}, 179.99427f},
    };
    for (const auto& c : cases) EXPECT_NEAR(vec::Angle(c.a, c.b), c.angle, 1e-4f);
    // The sign agrees with AngleAxis: turning from by the signed angle about axis lands on to.
    const Vec3 axis{0.2f, 1, -0.1f};
    for (const Vec3 to : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{-1, 0.3f, 0.5f}, Vec3{-1, 0, -0.2f}}) {
        // Both vectors are flattened into the plane across axis, because a turn about axis can
        // only carry one onto the other there. Their lengths still differ, hence the normalising
        // in the check.
        const Vec3 from = vec::ProjectOnPlane({1, 0, 0}, axis);
        const Vec3 flatTo = vec::ProjectOnPlane(to, axis);
        const float s = vec::SignedAngle(from, flatTo, axis);
        EXPECT_TRUE(Near(vec::Normalized(Rotate(AngleAxis(s, axis), from)), vec::Normalized(flatTo), 1e-4f))
            << s;
    }
    EXPECT_NEAR(vec::SignedAngle(vec::kForward, vec::kRight, vec::kUp), 90.0f, 1e-4f);  // yaw right
}

TEST(Vector, ProjectionsAndClamps) {
    const Vec3 v{3, 4, 5};
    EXPECT_TRUE(Near(vec::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(vec::Project(v, {0, 2, 0}), {0, 4, 0}));
    // With a zero axis the projection is zero and the plane part is the whole of v, so the two
    // parts still add up to v.
    EXPECT_TRUE(Near(vec::Project(v, vec::kZero), vec::kZero));
    EXPECT_TRUE(Near(vec::ProjectOnPlane(v, vec::kZero), v));
    EXPECT_TRUE(Near(vec::Project(v, {1, 1, 0}) + vec::ProjectOnPlane(v, {1, 1, 0}), v));
    // The length is 10, so the vector is halved; the next one has length 1 and must come through
    // unchanged.
    EXPECT_TRUE(Near(vec::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Near(vec::ClampMagnitude({0, 0.6f, 0.8f}, 5), {0, 0.6f, 0.8f}));
    EXPECT_EQ(vec::Normalized(vec::kZero), vec::kZero);
    // A length of 1e-7 is treated as zero, so a vector that short gives no direction at all.
    EXPECT_EQ(vec::Normalized({1e-7f, 0, 0}), vec::kZero);
    EXPECT_TRUE(Near(vec::Normalized({0, -3, 4}), {0, -0.6f, 0.8f}));
    EXPECT_TRUE(Near(vec::Lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6}));
    EXPECT_TRUE(Near(vec::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), {-1, -2, -3}));
    EXPECT_TRUE(Near(vec::Cross(vec::kRight, vec::kUp), vec::kForward));
    EXPECT_TRUE(Near(vec::Scale({1, 2, 3}, {4, -5, 0.5f}), {4, -10, 1.5f}));
}

}  // namespace
}  // namespace fw
