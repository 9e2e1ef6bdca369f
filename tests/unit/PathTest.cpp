/*
 * Checks the curve through a list of points, the component that holds those points, and the
 * follower that moves an object along them. The first tests query a plain Path; the rest build
 * objects with MakePath and MakeFollower and move time on with Steps, so an expected distance is
 * speed times steps over 60. Results are read both as distanceTravelled and as the transform's
 * position, which have to agree with the curve. The engine is shared by the process, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/paths/Path.h"
#include "platform/paths/PathData.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace pathtest {

using fw::Engine;
using fw::GameObject;
using fw::Path;
using fw::PathData;
using fw::PathFollower;
using fw::Vec3;

// 60 steps make one second; the step counts in the tests below rest on this.
constexpr float kDt = 1.0f / 60;
constexpr float kPi = std::numbers::pi_v<float>;

void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
}

// Points go from the x axis towards z, so with 16 of them the fifth is a quarter turn on, at (0,
// 0, radius). The first point is not repeated at the end: the closed flag joins the ends.
std::vector<Vec3> Circle(float radius, int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * kPi * float(i) / float(count);
        points.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return points;
}

// The stretches of 4 and 6 differ on purpose, so a query that took equal shares per stretch
// instead of metres would give wrong positions.
const std::vector<Vec3> kLine = {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};

// Compares the distance between the two points, so the tolerance holds in any direction and not
// per axis.
void ExpectNear(Vec3 got, Vec3 want, float tolerance) {
    EXPECT_NEAR(fw::vec::Distance(got, want), 0.0f, tolerance)
        << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", " << want.y << ", "
        << want.z << ")";
}

// ---- the curve and its queries --------------------------------------------------------------

TEST(PathQueries, LengthPositionsAndClosestPoints) {
    const float r = 10.0f;
    const float circumference = 2.0f * kPi * r;
    struct At {
        float distance;
        Vec3 position;
    };
    struct Near {
        Vec3 point;
        float distance;  // expected distance along the path of the closest point
    };
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        bool closed;
        float length;
        float tolerance;  // of positions and distances, m
        std::vector<At> at;
        std::vector<Near> nearest;
    };
    // On an open path a distance outside it stops at the nearer end: 14 gives the point at 10, and
    // -3 the start. On a closed one it wraps: a lap and a quarter is a quarter, and minus a
    // quarter is the point three quarters round. A curve through 16 points only comes close to a
    // true circle, so those cases allow 1 percent, about 0.63 m of 62.8.
    const std::vector<Case> cases = {
        {"straight line", kLine, false, 10.0f, 1e-3f,
         {{0, {0, 0, 0}}, {2.5f, {0, 0, 2.5f}}, {7, {0, 0, 7}}, {10, {0, 0, 10}}, {14, {0, 0, 10}}, {-3, {0, 0, 0}}},
         {{{3, 1, 4}, 4}, {{0, 0, -5}, 0}, {{-1, 0, 30}, 10}}},
        {"repeated points merge", {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 4}, {0, 0, 10}}, false, 10.0f, 1e-3f,
         {{5, {0, 0, 5}}}, {{{2, 0, 6}, 6}}},
        {"circle", Circle(r, 16), true, circumference, 0.01f * circumference,
         {{0, {r, 0, 0}}, {circumference / 4, {0, 0, r}}, {circumference / 2, {-r, 0, 0}},
          {circumference + circumference / 4, {0, 0, r}}, {-circumference / 4, {0, 0, -r}}},
         {{{0, 0, 2 * r}, circumference / 4}, {{-0.5f * r, 3, 0}, circumference / 2}}},
        {"closed with the first point repeated", [&] { auto c = Circle(r, 16); c.push_back(c[0]); return c; }(), true,
         circumference, 0.01f * circumference, {{circumference / 4, {0, 0, r}}}, {}},
        {"one point", {{1, 2, 3}}, false, 0.0f, 1e-6f, {{0, {1, 2, 3}}, {5, {1, 2, 3}}}, {{{4, 4, 4}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path path(c.points, c.closed);
        ASSERT_TRUE(path.valid());
        // The floor keeps some tolerance for the path of one point, where 1 percent of its length
        // would be 0.
        EXPECT_NEAR(path.length(), c.length, std::max(0.01f * c.length, 1e-4f));
        for (const At& a : c.at) {
            SCOPED_TRACE(a.distance);
            ExpectNear(path.PositionAt(a.distance), a.position, c.tolerance);
            // Holds for the path of one point as well, which has no direction of its own but must
            // still give a unit vector.
            EXPECT_NEAR(fw::vec::Magnitude(path.TangentAt(a.distance)), 1.0f, 1e-4f);
        }
        for (const Near& n : c.nearest) {
            EXPECT_NEAR(path.ClosestDistance(n.point), n.distance, c.tolerance);
            // Comparing places as well as distances ties ClosestPoint and ClosestDistance to the
            // same spot on the curve.
            ExpectNear(path.ClosestPoint(n.point), path.PositionAt(n.distance), c.tolerance);
        }
    }
    EXPECT_FALSE(Path({}, false).valid());
    // A path without points is not valid, yet a query still answers, with exactly the origin.
    ExpectNear(Path({}, false).PositionAt(3), Vec3(0.0f), 0);
}

// Queries start from the last one's answer: whatever was asked before, each answer is the one a
// path that was never asked anything gives.
TEST(PathQueries, AnswersDoNotDependOnTheQuestionsBefore) {
    // Small steps forward and back, long jumps, distances before the start and far past the end,
    // and three values packed tightly around 0.25, so a remembered place is tried as near, just
    // passed and far off.
    const std::vector<float> asked = {0.0f, 0.1f, 0.3f, 2.0f, 1.9f, 7.5f, 7.25f, 60.0f, 3.0f, -4.0f,
                                      250.0f, 249.0f, 0.24999f, 0.25f, 0.25001f, 1e6f, 12.0f, 11.0f, 9.99f};
    for (const Path& path : {Path(Circle(40.0f, 24), true), Path(kLine, false)}) {
        for (float d : asked) {
            SCOPED_TRACE(d);
            // Made anew for each question so that it has no earlier answer to start from. The
            // results are compared for exact equality, since where a search starts must not change
            // even the last digit.
            const Path blank(path.points(), path.closed());
            EXPECT_EQ(path.PositionAt(d), blank.PositionAt(d));
            EXPECT_EQ(path.TangentAt(d), blank.TangentAt(d));
        }
    }
}

TEST(PathQueries, CurveStaysNearItsPointsAtUnevenSpacing) {
    // A long straight and a sharp short turn: the curve must pass through every point and
    // never swing wide of the polyline (what a uniform spline does here).
    const std::vector<Vec3> points = {{0, 0, 0}, {0, 0, 30}, {1, 0, 31}, {30, 0, 31}};
    const Path path(points, false);
    // Measured from the point to the curve, because the distance along the path at which it is
    // passed is not known beforehand.
    for (Vec3 p : points) EXPECT_NEAR(fw::vec::Distance(path.ClosestPoint(p), p), 0.0f, 1e-3f);
    for (float d = 0; d <= path.length(); d += 0.5f) {
        const Vec3 p = path.PositionAt(d);
        // The points themselves keep to x of at least 0 and z of at most 31, so the curve may
        // overshoot the corner by 0.6 m.
        EXPECT_GT(p.x, -0.6f) << d;
        EXPECT_LT(p.z, 31.6f) << d;
    }
}

TEST(PathQueries, ClosestPointIsTheNearestOfAll) {
    std::vector<Vec3> winding;
    // Swings 20 m to either side while going 5 m forward per point, so stretches of neighbouring
    // bends come near each other.
    for (int i = 0; i < 200; ++i) winding.push_back({20.0f * std::sin(0.125f * float(i)), 0.0f, 5.0f * float(i)});
    // A long winding path of short stretches, and a loop of five long ones with points
    // inside it, where the nearest stretch is least obvious.
    const std::vector<Path> paths = {Path(winding, false), Path(Circle(30, 5), true)};
    for (const Path& path : paths) {
        for (int q = 0; q < 40; ++q) {
            // One question in four is asked from 30 m off, where several bends compete, and the
            // others from 4 m.
            const float side = q % 4 == 0 ? 30.0f : 4.0f;
            // The queries spread along the open path in strides of 24.7 m; for the loop they lie
            // around its centre, where all sides are about equally far.
            const Vec3 point = (path.closed() ? Vec3(0.0f) : path.PositionAt(24.7f * float(q))) +
                               Vec3{side * std::sin(1.7f * float(q)), std::cos(float(q)), side * std::cos(2.3f * float(q))};
            // Brute force gives the yardstick: the smallest distance over samples 0.1 m apart.
            // Samples can miss the true nearest point but never beat it, so the answer may be
            // closer than this and is only held to be no farther.
            float nearest = INFINITY;
            for (float d = 0; d <= path.length(); d += 0.1f)
                nearest = std::min(nearest, fw::vec::Distance(point, path.PositionAt(d)));
            EXPECT_LE(fw::vec::Distance(point, path.ClosestPoint(point)), nearest + 1e-3f) << q;
        }
    }
}

// ---- the follower ---------------------------------------------------------------------------

class PathFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        Engine::Get().Reset();
        fw::Physics::Install();
    }
    void TearDown() override {
        // One test leaves time at half speed, and the scale is shared by the process.
        fw::Time::SetTimeScale(1.0f);
        Engine::Get().Reset();
    }

    // The points are written straight into the component with no MarkChanged, so the first query
    // has to build the curve from what it finds.
    static PathData* MakePath(std::vector<Vec3> points, bool closed) {
        auto* p = GameObject::Create("Path")->AddComponent<PathData>();
        p->points = std::move(points);
        p->closed = closed;
        return p;
    }
    // Leaves the follower standing; each test starts it when its scene is ready.
    static PathFollower* MakeFollower(PathData* path, float speed) {
        auto* f = GameObject::Create("Rider")->AddComponent<PathFollower>();
        f->path = path;
        f->speed = speed;
        return f;
    }
};

// The curve is kept between uses; each way of changing the path must give the new curve.
TEST_F(PathFollowerTest, PathDataRebuildsItsCurveAfterEachKindOfChange) {
    PathData* p = MakePath({{0, 0, 0}, {0, 0, 10}}, false);
    EXPECT_NEAR(p->length(), 10.0f, 1e-3f);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const fw::FieldInfo* points = p->Type().FindField("points");
    // The changes build on each other. A new count of points or a flipped closed flag is noticed
    // without help, and so is a write through the registry; points rewritten in place with the
    // same count are followed by MarkChanged.
    const std::vector<Case> cases = {
        {"a point added", [&] { p->points.push_back({0, 0, 30}); }},
        {"written through the registry, same count",
         [&] { points->set(p, fw::Convert<std::vector<Vec3>>::To({{0, 0, 0}, {0, 0, 5}, {5, 0, 8}})); }},
        {"moved in place and marked", [&] { p->points[2] = {0, 0, 20}, p->MarkChanged(); }},
        {"closed", [&] { p->closed = true; }},
        {"the same count assigned and marked", [&] { p->points = {{0, 0, 0}, {0, 0, 4}, {3, 0, 6}}, p->MarkChanged(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading the length first makes sure a curve is already kept, so a missed change would
        // show as the old length.
        const float before = p->length();
        c.change();
        // The reference is a new Path over the same points, which has nothing kept from before.
        const float want = Path(p->points, p->closed).length();
        // Without this a change that left the length nearly the same would pass even if the old
        // curve were still in use.
        EXPECT_GT(std::abs(want - before), 1.0f);  // the case changes the curve
        EXPECT_FLOAT_EQ(p->length(), want);
        EXPECT_EQ(points->get(p).AsList().size(), p->points.size());
    }
}

TEST_F(PathFollowerTest, CoversSpeedTimesTimeAndStopsAtTheEndOfAnOpenPath) {
    PathFollower* f = MakeFollower(MakePath({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false), 4.0f);
    Steps(10);  // not started: nothing moves
    EXPECT_FALSE(f->isFollowing());
    f->StartFollowing();
    // 150 steps are 2.5 seconds, which at 4 m/s is 10 m.
    Steps(150);
    EXPECT_NEAR(f->distanceTravelled, 4.0f * 2.5f, 1e-3f);
    ExpectNear(f->transform().position(), {0, 0, 10}, 1e-3f);
    EXPECT_FLOAT_EQ(f->baseSpeed(), 4.0f);
    EXPECT_FALSE(f->atEnd());

    f->ChangeSpeed(40.0f);
    // Three seconds at 40 m/s would be 120 m, but 90 are left, so the follower stops at exactly
    // 100.
    Steps(180);
    EXPECT_TRUE(f->atEnd());
    EXPECT_FLOAT_EQ(f->distanceTravelled, 100.0f);
    ExpectNear(f->transform().position(), {0, 0, 100}, 1e-3f);
    EXPECT_FLOAT_EQ(f->baseSpeed(), 4.0f);  // a change of speed is not a new start
}

TEST_F(PathFollowerTest, LoopsOnAClosedPath) {
    PathData* path = MakePath(Circle(10, 16), true);
    PathFollower* f = MakeFollower(path, 12.0f);
    f->StartFollowing();
    Steps(600);  // 120 m: nearly two laps
    // Taken from the curve's own length and not from 2 * pi * 10, as a small difference per lap
    // would exceed the tolerance of 1 cm.
    const float expected = std::fmod(120.0f, path->length());
    EXPECT_NEAR(f->distanceTravelled, expected, 1e-2f);
    ExpectNear(f->transform().position(), path->PositionAt(expected), 1e-2f);
}

TEST_F(PathFollowerTest, SpeedOfZeroStandsAndBelowZeroGoesBack) {
    struct Case {
        const char* name;
        bool closed;
        float from;   // m along the path at the start
        float speed;  // m/s, for 1 s
        float to;     // m along the path after it
    };
    PathData* line = MakePath({{0, 0, 0}, {0, 0, 20}}, false);
    PathData* loop = MakePath(Circle(10, 16), true);
    const float lap = loop->length();
    // A start at 1 m and -3 m/s for a second leads to -2, which an open path holds at 0 and a loop
    // turns into 2 m before the end of the lap.
    const std::vector<Case> cases = {
        {"zero", false, 5, 0, 5},
        {"backwards", false, 5, -2, 3},
        {"backwards stops at the start", false, 1, -3, 0},
        {"backwards wraps a loop", true, 1, -3, lap - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathFollower* f = MakeFollower(c.closed ? loop : line, 0.0f);
        f->StartFollowing();
        // Written after the start, so the next step has to carry on from a distance set from
        // outside.
        f->distanceTravelled = c.from;
        f->ChangeSpeed(c.speed);
        Steps(60);
        EXPECT_NEAR(f->distanceTravelled, c.to, 1e-3f);
        ExpectNear(f->transform().position(), f->path->PositionAt(c.to), 1e-3f);
        // Still facing the way the path runs, even going backwards.
        EXPECT_GT(fw::vec::Dot(fw::Forward(f->transform().rotation()), f->path->TangentAt(c.to)), 0.99f);
        // Taken away so that riders of earlier cases do not pile up in the scene.
        fw::Destroy(&f->gameObject());
    }
}

TEST_F(PathFollowerTest, PauseLeavesTheObjectAloneAndResumeCarriesOnFromWhereItPaused) {
    PathFollower* f = MakeFollower(MakePath({{0, 0, 0}, {0, 0, 100}}, false), 5.0f);
    f->StartFollowing();
    Steps(60);
    f->Pause();
    const float pausedAt = f->distanceTravelled;
    // Meanwhile something else moves it off the path.
    for (int i = 0; i < 60; ++i) {
        // Moves from wherever the object is now, so a follower that still wrote the position while
        // paused would undo the drift.
        f->transform().SetPosition(f->transform().position() + Vec3(0.1f, 0, 0.1f));
        Steps(1);
    }
    EXPECT_TRUE(f->isPaused());
    EXPECT_FLOAT_EQ(f->distanceTravelled, pausedAt);
    // 60 moves of 0.1 add 6 to x and z; the follower had reached z 5 before the pause, which gives
    // 11.
    ExpectNear(f->transform().position(), {6, 0, 11}, 1e-3f);

    f->Resume();
    Steps(60);
    EXPECT_NEAR(f->distanceTravelled, pausedAt + 5.0f, 1e-3f);
    // Back on the path with the drift dropped: the place comes from the distance travelled, 5 m
    // before the pause and 5 after, and not from where the object had been pushed.
    ExpectNear(f->transform().position(), {0, 0, pausedAt + 5.0f}, 1e-3f);
}

TEST_F(PathFollowerTest, StartFromTheClosestPoint) {
    PathFollower* f = MakeFollower(MakePath(kLine, false), 2.0f);
    f->transform().SetPosition({1.5f, 0, 7});
    // No step follows before the checks, so the call itself has to put the object on the path. The
    // nearest point to (1.5, 0, 7) on a line along z is at 7 m.
    f->StartFollowingFromClosest();
    EXPECT_NEAR(f->distanceTravelled, 7.0f, 1e-3f);
    ExpectNear(f->transform().position(), {0, 0, 7}, 1e-3f);
}

TEST_F(PathFollowerTest, TimeScaleZeroFreezesIt) {
    PathFollower* f = MakeFollower(MakePath(kLine, false), 3.0f);
    f->StartFollowing();
    Steps(30);
    const float before = f->distanceTravelled;
    fw::Time::SetTimeScale(0.0f);
    Steps(60);
    EXPECT_FLOAT_EQ(f->distanceTravelled, before);
    fw::Time::SetTimeScale(0.5f);
    Steps(60);
    // One second at half speed and 3 m/s is 1.5 m.
    EXPECT_NEAR(f->distanceTravelled, before + 1.5f, 1e-3f);
}

TEST_F(PathFollowerTest, FacesAlongTheCurveOfALoop) {
    PathFollower* f = MakeFollower(MakePath(Circle(10, 12), true), 6.0f);
    f->StartFollowing();
    for (int i = 0; i < 8; ++i) {
        const Vec3 before = f->transform().position();
        // 15 steps at 6 m/s cover 1.5 m, a turn of about 0.15 radians on a radius of 10. The chord
        // from the last place therefore lies close to the forward direction, but not right on it.
        Steps(15);
        const Vec3 now = f->transform().position();
        const Vec3 forward = fw::Forward(f->transform().rotation());
        SCOPED_TRACE(i);
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);  // yaw only
        // Across the radius, and the way it moved.
        EXPECT_LT(std::abs(fw::vec::Dot(forward, fw::vec::Normalized(now))), 0.03f);
        EXPECT_GT(fw::vec::Dot(forward, fw::vec::Normalized(now - before)), 0.95f);
    }
}

// A ramp of a tilted box under a flat path: the rider stands on its top face, whether it is a
// kinematic body or a bare collider of its own (which the probe must look past), and does not
// climb onto another body standing on the ramp in its way.
TEST_F(PathFollowerTest, StandsOnTheGroundUnderThePath) {
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetPosition({0, -0.5f, 10});
    ramp->transform().SetRotation(fw::Euler(-6, 0, 0));
    ramp->AddComponent<fw::BoxCollider>()->size = Vec3(6, 1, 30);
    const Vec3 normal = fw::Up(ramp->transform().rotation());
    // The box is 1 thick, so half a unit along its tilted up direction leads from its centre to
    // its top face.
    const Vec3 onTop = ramp->transform().position() + 0.5f * normal;
    // Height of the top face at the x and z of p, from the plane equation: the offset from onTop
    // has no part along the normal, solved for y. At onTop itself it gives onTop.y.
    auto surface = [&](Vec3 p) { return onTop.y - (normal.x * (p.x - onTop.x) + normal.z * (p.z - onTop.z)) / normal.y; };
    GameObject* other = GameObject::Create("OtherRider");
    // The box is 1 high, so 0.6 above the surface leaves its underside about 0.1 clear of the
    // ramp. It covers z 10 to 14, right in the rider's way.
    other->transform().SetPosition({0, surface({0, 0, 12}) + 0.6f, 12});
    other->AddComponent<fw::BoxCollider>()->size = Vec3(1, 1, 4);
    // Kinematic, so it does not fall or get pushed off its place while the riders pass.
    other->AddComponent<fw::Rigidbody>()->isKinematic = true;

    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic body" : "bare collider");
        PathFollower* f = MakeFollower(MakePath({{0, 0, 0}, {0, 0, 20}}, false), 4.0f);
        f->gameObject().AddComponent<fw::BoxCollider>()->size = Vec3(0.5f, 1.0f, 1.5f);
        if (kinematic) f->gameObject().AddComponent<fw::Rigidbody>()->isKinematic = true;
        f->StartFollowing();
        float firstY = 0.0f;
        for (int i = 0; i < 5; ++i) {
            // 45 steps at 4 m/s are 3 m, so the checks fall at z 3, 6, 9, 12 and 15; the fourth is
            // in the middle of the other body, where a rider taking it for ground would be lifted.
            Steps(45);
            const Vec3 p = f->transform().position();
            EXPECT_NEAR(p.y, surface(p), 2e-3f) << "at z " << p.z;
            if (i == 0) firstY = p.y;
        }
        // Between z 3 and z 15 a slope of 6 degrees rises about 1.26 m. This rules out a ramp
        // tilted the wrong way or a rider that kept its first height.
        EXPECT_GT(f->transform().position().y - firstY, 0.5f);  // it climbed
        fw::Destroy(&f->gameObject());
        Steps(1);
    }
}

// Counts each entry instead of setting a flag, so a second call for the same zone would be seen
// too.
class TriggerCounter : public fw::Behaviour {
    FW_COMPONENT(TriggerCounter, fw::Behaviour)
    int enters = 0;
    void OnTriggerEnter(fw::Collider&) override { ++enters; }
};
FW_REFLECT(TriggerCounter) {}

TEST_F(PathFollowerTest, KinematicFollowerSetsOffTriggersOnTheWay) {
    // Its own collider solid, or itself a trigger (a rider others pass through).
    for (bool ownTrigger : {false, true}) {
        SCOPED_TRACE(ownTrigger ? "trigger" : "solid");
        // SetUp runs once per test and not per round, so the second round clears away the first
        // one's zone and rider itself.
        Engine::Get().Reset();
        GameObject* zone = GameObject::Create("Zone");
        // The zone reaches from z 5.5 to 6.5, and the rider's box extends 0.75 m ahead of it, so
        // they first touch when the rider is at z 4.75.
        zone->transform().SetPosition({0, 1, 6});
        auto* box = zone->AddComponent<fw::BoxCollider>();
        box->size = Vec3(4, 2, 1);
        box->isTrigger = true;

        PathFollower* f = MakeFollower(MakePath({{0, 0, 0}, {0, 0, 20}}, false), 5.0f);
        auto* own = f->gameObject().AddComponent<fw::BoxCollider>();
        own->size = Vec3(0.5f, 1.0f, 1.5f);
        own->isTrigger = ownTrigger;
        auto* body = f->gameObject().AddComponent<fw::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* counter = f->gameObject().AddComponent<TriggerCounter>();
        f->StartFollowing();
        Steps(30);  // 2.5 m: not there yet
        EXPECT_EQ(counter->enters, 0);
        // With these steps the rider has gone 15 m, in and out again on the far side, and the one
        // entry must not be reported twice.
        Steps(150);
        EXPECT_EQ(counter->enters, 1);
    }
}

TEST_F(PathFollowerTest, DrivenByNameThroughTheTypeRegistry) {
    PathFollower* f = MakeFollower(MakePath(kLine, false), 0.0f);
    const fw::TypeInfo& t = PathFollower::StaticType();
    // The registry's fields and operations work on the base class, so the follower is handed over
    // as a plain Component.
    fw::Component* self = f;
    t.FindField("speed")->set(self, fw::Value(3.0));
    // The speed has to be set before this, as the start is what records 3 as the base speed.
    // ChangeSpeed then moves the follower at 5 without touching that record, so one second covers
    // 5 m of the 10 m line.
    t.FindOp("StartFollowing")->call(self, {});
    const fw::Value faster[] = {fw::Value(5.0)};
    t.FindOp("ChangeSpeed")->call(self, faster);
    Steps(60);
    EXPECT_NEAR(t.FindField("distanceTravelled")->get(self).AsNumber(), 5.0, 1e-3);
    EXPECT_DOUBLE_EQ(t.FindField("baseSpeed")->get(self).AsNumber(), 3.0);
    EXPECT_FALSE(t.FindField("baseSpeed")->set);  // read back only
    t.FindOp("Pause")->call(self, {});
    EXPECT_TRUE(t.FindField("isPaused")->get(self).AsBool());

    const fw::TypeInfo& p = PathData::StaticType();
    fw::Component* data = f->path.Get();
    // A list of vectors replaces the points as a script would write them; 3 across and 4 forward
    // make a straight line of length 5.
    p.FindField("points")->set(data, fw::Value(fw::Value::List{fw::Value(Vec3(0, 0, 0)), fw::Value(Vec3(3, 0, 4))}));
    EXPECT_NEAR(p.FindField("length")->get(data).AsNumber(), 5.0, 1e-4);
}

}  // namespace pathtest
