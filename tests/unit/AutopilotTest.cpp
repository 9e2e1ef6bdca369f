// The autopilot's two judgements, on made-up lines: how fast the line ahead allows (braking in
// time for a bend or a crest, never slower than a crawl), and which way to turn the bars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/paths/Path.h"
#include "ride/Autopilot.h"

namespace {

using fw::Vec3;

class AutopilotJudgement : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        pilot = fw::GameObject::Create("Rider")->AddComponent<Autopilot>();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }
    Autopilot* pilot = nullptr;
};

/// 100 m straight along +z, then a right-hand quarter circle of `radius` m.
fw::Path StraightThenBend(float radius) {
    std::vector<Vec3> points;
    for (float z = 0; z <= 100.0f; z += 10.0f) points.push_back({0, 0, z});
    for (int i = 1; i <= 9; ++i) {
        const float a = 0.5f * 3.14159265f * float(i) / 9.0f;
        points.push_back({radius - radius * std::cos(a), 0, 100.0f + radius * std::sin(a)});
    }
    return fw::Path(points, false);
}

TEST_F(AutopilotJudgement, BrakesInTimeForABendAndTakesItAtTheSpeedItsGripAllows) {
    const fw::Path line = StraightThenBend(10.0f);
    const float grip = pilot->cornerGrip, brake = pilot->brakeDecel, top = pilot->topSpeed;
    const float inBend = std::sqrt(grip * 10.0f);  // v² / r = grip
    struct Case {
        float at;    // m along the line
        float want;  // m/s
        float tolerance;
    };
    const Case cases[] = {
        {0.0f, top, 0.01f},                                              // the bend is beyond braking distance
        {85.0f, std::sqrt(inBend * inBend + 2.0f * brake * 15.0f), 1.5f},  // braking towards it
        {104.0f, inBend, 1.0f},                                          // in it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        pilot->progress = c.at;
        EXPECT_NEAR(pilot->AllowedSpeed(line, top), c.want, c.tolerance);
    }
    // Nearer the bend, never faster: the braking is planned, not left to the last metre.
    float before = top + 1.0f;
    for (float at = 40.0f; at <= 104.0f; at += 4.0f) {
        pilot->progress = at;
        const float now = pilot->AllowedSpeed(line, top);
        EXPECT_LE(now, before + 0.05f) << at;
        before = now;
    }
    // A hairpin far tighter than any grip: a crawl, not a stop.
    const fw::Path hairpin = StraightThenBend(0.5f);
    pilot->progress = 100.0f;
    EXPECT_GE(pilot->AllowedSpeed(hairpin, top), 3.0f);
}

TEST_F(AutopilotJudgement, SlowsForACrestButNotForAHollow) {
    const float top = pilot->topSpeed;
    // Up 10 degrees for 30 m, then down: a crest at 30 m; the mirror image is a hollow.
    const float rise = 30.0f * std::tan(10.0f * 3.14159265f / 180.0f);
    const fw::Path crest({{0, 0, 0}, {0, rise * 0.5f, 15}, {0, rise, 30}, {0, rise * 0.5f, 45}, {0, 0, 60}}, false);
    const fw::Path hollow({{0, 0, 0}, {0, -rise * 0.5f, 15}, {0, -rise, 30}, {0, -rise * 0.5f, 45}, {0, 0, 60}}, false);
    pilot->progress = 28.0f;
    EXPECT_LT(pilot->AllowedSpeed(crest, top), top - 1.0f);
    EXPECT_FLOAT_EQ(pilot->AllowedSpeed(hollow, top), top);
}

TEST_F(AutopilotJudgement, TurnsTheBarsTowardsTheAimAndFullLockWhenItIsBehind) {
    // Facing +z at the origin; +x is to the right.
    pilot->transform().SetPosition({0, 0, 0});
    pilot->transform().SetRotation(fw::Euler(0, 0, 0));
    EXPECT_GT(pilot->SteerToward({3, 0, 10}, 5.0f), 0.0f);
    EXPECT_LT(pilot->SteerToward({-3, 0, 10}, 5.0f), 0.0f);
    EXPECT_NEAR(pilot->SteerToward({0, 0, 10}, 5.0f), 0.0f, 1e-4f);
    EXPECT_LT(std::fabs(pilot->SteerToward({1, 0, 30}, 5.0f)), std::fabs(pilot->SteerToward({1, 0, 5}, 5.0f)))
        << "the same offset further ahead needs less";
    EXPECT_EQ(pilot->SteerToward({2, 0, -5}, 5.0f), 1.0f);
    EXPECT_EQ(pilot->SteerToward({-2, 0, -5}, 5.0f), -1.0f);
    // Turned to face +x, an aim further along +x is straight ahead.
    pilot->transform().SetRotation(fw::Euler(0, 90, 0));
    EXPECT_NEAR(pilot->SteerToward({10, 0, 0}, 5.0f), 0.0f, 1e-3f);
}

}  // namespace
