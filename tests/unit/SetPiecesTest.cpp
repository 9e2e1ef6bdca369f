// The set pieces' motions: balloons flying between waypoints, coin spinners, rotators.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "riders/Balloons.h"
#include "riders/CoinsRotator.h"
#include "riders/Rotator.h"

namespace {

using fw::GameObject;
using fw::Vec3;

constexpr float kFrame = 1.0f / 60;

class SetPiecesTest : public ::testing::Test {
protected:
    void SetUp() override { fw::Engine::Get().Reset(); }
    void TearDown() override { fw::Engine::Get().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(kFrame);
    }
    /// Balloons at the origin flying toward waypoints at `points`.
    Balloons* MakeBalloons(std::initializer_list<Vec3> points, int speed) {
        GameObject* set = GameObject::Create("Waypoints");
        int i = 0;
        for (Vec3 p : points) GameObject::Create("W" + std::to_string(i++), &set->transform())->transform().SetPosition(p);
        auto* b = GameObject::Create("Balloons")->AddComponent<Balloons>();
        b->waypoints = &set->transform();
        b->speed = speed;
        return b;
    }
    static float Angle(fw::Quat a, fw::Quat b) { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))))); }
};

TEST_F(SetPiecesTest, BalloonsWithOneWaypointReachItAndStay) {
    Balloons* b = MakeBalloons({{10, 0, 0}}, 5);
    Frames(60);
    EXPECT_NEAR(b->transform().position().x, 5.0f, 1e-3f) << "5 m/s for a second";
    Frames(61);  // the sum of 120 steps of 1/12 m falls a hair short of 10 m
    EXPECT_EQ(b->transform().position(), Vec3(10, 0, 0));
    Frames(120);
    EXPECT_EQ(b->transform().position(), Vec3(10, 0, 0)) << "chosen again every frame, it stays";
    EXPECT_EQ(b->currentWaypoint.Get(), b->waypoints->GetChild(0));
    EXPECT_EQ(b->m_Transform.Get(), &b->transform());
}

TEST_F(SetPiecesTest, BalloonsWithNoWaypointsStayPut) {
    // Nothing to pick from: no waypoint read past the end of an empty list, no move.
    Balloons* b = MakeBalloons({}, 50);
    b->transform().SetPosition({1, 2, 3});
    Frames(10);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b->currentWaypoint.Get(), nullptr);
}

TEST_F(SetPiecesTest, BalloonsNeverOvershootTheirWaypoint) {
    // A step of speed / 60 m a frame: the last one ends on the waypoint, not past it.
    const struct {
        float distance;
        int speed;
        int framesToArrive;
    } cases[] = {{1.0f, 50, 2}, {0.5f, 50, 1}, {10.0f, 500, 2}, {3.0f, 60, 3}};
    for (const auto& c : cases) {
        fw::Engine::Get().Reset();
        Balloons* b = MakeBalloons({{0, c.distance, 0}}, c.speed);
        for (int f = 1; f <= c.framesToArrive + 2; ++f) {
            Frames(1);
            const float y = b->transform().position().y;
            EXPECT_LE(y, c.distance) << c.distance << " m at " << c.speed << " m/s, frame " << f;
            if (f >= c.framesToArrive) EXPECT_EQ(y, c.distance) << c.distance << " m at " << c.speed << " m/s, frame " << f;
            else EXPECT_LT(y, c.distance);
        }
    }
}

TEST_F(SetPiecesTest, BalloonsStopOnArrivalAndFlyOnTheNextFrame) {
    Balloons* b = MakeBalloons({{0, 0, 1}, {0, 0, -1}}, 45);  // 0.75 m a frame
    Frames(1);
    int arrivals = 0;
    for (int f = 0; f < 600; ++f) {
        const Vec3 before = b->transform().position();
        fw::Transform* target = b->currentWaypoint.Get();
        Frames(1);
        const Vec3 after = b->transform().position();
        // A frame ends on its target or 0.75 m nearer it; it never carries on past with what is left.
        ASSERT_NE(target, nullptr);
        if (after != target->position())
            EXPECT_NEAR(glm::length(after - before), 0.75f, 1e-4f) << "frame " << f;
        else
            ++arrivals;
        EXPECT_LE(std::abs(after.z), 1.0f);
    }
    EXPECT_GT(arrivals, 100) << "it keeps flying from one to the other";
}

TEST_F(SetPiecesTest, CoinsRotatorTurnsOnlyTheCoinsItFoundAtStart) {
    GameObject* spinner = GameObject::Create("Spinner");
    GameObject* flat = GameObject::Create("Coin0", &spinner->transform());
    GameObject* tilted = GameObject::Create("Coin1", &spinner->transform());
    tilted->transform().SetLocalEulerAngles({0, 0, 30});
    auto* r = spinner->AddComponent<CoinsRotator>();
    Frames(1);
    ASSERT_EQ(r->coins.size(), 2u);
    GameObject* late = GameObject::Create("Late", &spinner->transform());
    const fw::Quat flat0 = flat->transform().localRotation(), tilted0 = tilted->transform().localRotation();
    tilted->SetActive(false);  // picked up: still in the list, still turning
    Frames(60);
    // 100 degrees a second about each coin's own vertical.
    EXPECT_NEAR(Angle(flat->transform().localRotation(), flat0 * fw::Euler(0, 100, 0)), 0.0f, 0.1f);
    EXPECT_NEAR(Angle(tilted->transform().localRotation(), tilted0 * fw::Euler(0, 100, 0)), 0.0f, 0.1f);
    EXPECT_EQ(late->transform().localRotation(), fw::Quat(1, 0, 0, 0)) << "added later: not turned";
    EXPECT_EQ(spinner->transform().localRotation(), fw::Quat(1, 0, 0, 0)) << "the group itself stays";
}

TEST_F(SetPiecesTest, RotatorWithACurveOfNoughtKeepsItsYawAndStandsUpright) {
    GameObject* g = GameObject::Create("Sign");
    g->transform().SetEulerAngles({20, 70, 10});
    g->AddComponent<Rotator>()->curve = fw::anim::AnimationCurve({{0, 0, 0, 0}});
    Frames(1);
    const Vec3 e = g->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 70, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(SetPiecesTest, RotatorTurnsByTheCurveEachFrame) {
    // A ramp from 0 to 1 over the first second, held after: at speed 3, frame k turns 3·v(k/60)
    // degrees, whatever the frame's length.
    GameObject* g = GameObject::Create("Carousel");
    auto* r = g->AddComponent<Rotator>();
    r->curve = fw::anim::AnimationCurve::Linear(0, 0, 1, 1);
    r->speed = 3;
    float want = 0;
    for (int k = 1; k <= 90; ++k) {
        Frames(1);
        want += 3.0f * std::min(1.0f, k * kFrame);
        const float yaw = g->transform().eulerAngles().y;
        const float diff = std::remainder(yaw - want, 360.0f);
        ASSERT_NEAR(diff, 0.0f, 0.05f) << "frame " << k;
    }
    EXPECT_NEAR(r->time, 90 * kFrame, 1e-4f);
}

}  // namespace
