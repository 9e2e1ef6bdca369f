#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelModel.h"

namespace fw {
namespace {

constexpr float kDt = 1.0f / 120.0f;  // the physics sub-step
constexpr float kG = 9.81f;

// ---- The model ------------------------------------------------------------------------------

TEST(WheelFrictionCurve, MatchesTheShapeWorkedByHand) {
    const wheel::FrictionCurve curve;  // extremum (0.4, 1), asymptote (0.8, 0.5)
    struct Case {
        float slip, want;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f},
        {0.1f, 0.3671875f},  // 1.5 t - 0.5 t^3 at t = 0.25
        {0.2f, 0.6875f},
        {0.4f, 1.0f},        // the extremum
        {0.6f, 0.75f},       // half way down the smoothstep
        {0.8f, 0.5f},        // the asymptote
        {1.5f, 0.5f},
        {100.0f, 0.5f},      // flat for ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        EXPECT_NEAR(wheel::Friction(curve, c.slip), c.want, 1e-6f);
        EXPECT_NEAR(wheel::Friction(curve, -c.slip), -c.want, 1e-6f);
    }
    wheel::FrictionCurve stiff = curve;
    stiff.stiffness = 2.5f;
    EXPECT_NEAR(wheel::Friction(stiff, -0.4f), -2.5f, 1e-6f);
    EXPECT_NEAR(wheel::Friction(stiff, 3.0f), 1.25f, 1e-6f);
    EXPECT_FLOAT_EQ(wheel::PeakFriction(stiff), 2.5f);
}

TEST(WheelFrictionCurve, IsContinuousAndRisesOnlyToTheExtremum) {
    const wheel::FrictionCurve curve;
    float prev = 0.0f;
    for (int i = 1; i <= 2000; ++i) {
        const float slip = i * 0.001f;
        const float y = wheel::Friction(curve, slip);
        EXPECT_LT(std::fabs(y - prev), 0.005f) << "jump at " << slip;
        if (slip <= 0.4f) {
            EXPECT_GT(y, prev) << "not rising at " << slip;
        } else {
            EXPECT_LE(y, prev) << "rising past the extremum at " << slip;
        }
        prev = y;
    }
    // Curves with the asymptote at or before the extremum, or no rise at all, stay finite.
    for (wheel::FrictionCurve odd : {wheel::FrictionCurve{0.4f, 1.0f, 0.4f, 0.5f, 1.0f},
                                     wheel::FrictionCurve{0.4f, 1.0f, 0.2f, 0.5f, 1.0f},
                                     wheel::FrictionCurve{0.0f, 1.0f, 0.0f, 0.5f, 1.0f}}) {
        for (float slip : {0.0f, 0.1f, 0.4f, 0.5f, 2.0f}) EXPECT_TRUE(std::isfinite(wheel::Friction(odd, slip)));
        EXPECT_FLOAT_EQ(wheel::Friction(odd, 2.0f), 0.5f);
    }
}

TEST(WheelSuspension, CompressionIsClampedToTheTravel) {
    struct Case {
        float hit, want;
    };
    // Travel 0.3 and radius 0.5: the cast reaches 0.8.
    for (Case c : {Case{0.8f, 0.0f}, Case{0.95f, 0.0f}, Case{0.65f, 0.15f}, Case{0.5f, 0.3f}, Case{0.1f, 0.3f}}) {
        SCOPED_TRACE(c.hit);
        EXPECT_NEAR(wheel::Compression(c.hit, 0.3f, 0.5f), c.want, 1e-6f);
    }
}

TEST(WheelSuspension, NeverPulls) {
    const wheel::Spring spring;  // 35000, 4500, rest at half the travel
    // Whatever the mass and however fast it extends, never a pull; below the rest point, nothing.
    for (float hit : {0.79f, 0.7f, 0.66f, 0.6f}) {
        for (float rate : {0.0f, -0.5f, -5.0f}) {
            for (float invMass : {0.0f, 1.0f / 40, 1.0f / 4}) {
                const float j = wheel::SuspensionImpulse(spring, 0.3f, 0.5f, hit, rate, invMass, kDt);
                EXPECT_GE(j, 0.0f);
                if (hit > 0.65f) {
                    EXPECT_EQ(j, 0.0f) << hit << " " << rate;
                }
            }
        }
    }
    // Above it, at rest: exactly the spring.
    EXPECT_NEAR(wheel::SuspensionImpulse(spring, 0.3f, 0.5f, 0.6f, 0.0f, 1.0f / 40, kDt),
                35000.0f * 0.05f * kDt, 1e-3f);
}

// A mass on one wheel's suspension, in the world's order: gravity, move, then the wheel.
struct Drop {
    float mass;
    float height;  // of the top of travel above the ground
    float velocity = 0.0f;
    float peakSpeedLate = 0.0f;  // of what moves it, over the second half
    void Run(const wheel::Spring& s, float seconds) {
        for (int i = 0, n = int(seconds / kDt); i < n; ++i) {
            velocity -= kG * kDt;
            height += velocity * kDt;
            if (i > n / 2) peakSpeedLate = std::max(peakSpeedLate, std::fabs(velocity));
            if (height < 0.8f)
                velocity += wheel::SuspensionImpulse(s, 0.3f, 0.5f, height, -velocity, 1.0f / mass, kDt) / mass;
        }
    }
};

TEST(WheelSuspension, SettlesWhereTheSpringCarriesTheLoadForLightAndHeavyBodies) {
    const wheel::Spring spring;
    // 5 kg would make the raw damper overshoot (c dt / m = 7.5); a tonne bottoms out on the stop.
    for (float mass : {5.0f, 20.0f, 40.0f, 100.0f}) {
        SCOPED_TRACE(mass);
        Drop d{mass, 0.8f};
        d.Run(spring, 4.0f);
        const float x = wheel::Compression(d.height, 0.3f, 0.5f);
        EXPECT_NEAR(spring.spring * (x - 0.15f), mass * kG, mass * kG * 0.01f);
        EXPECT_LT(d.peakSpeedLate, 1e-3f);
    }
    Drop heavy{1000.0f, 0.8f};
    heavy.Run(spring, 4.0f);
    EXPECT_GT(heavy.height, 0.5f - 0.02f) << "sank through the bump stop";
    EXPECT_LT(heavy.peakSpeedLate, 1e-2f);
}

TEST(WheelSuspension, BumpStopCatchesAHardLanding) {
    const wheel::Spring spring;
    Drop d{40.0f, 0.8f, -8.0f};  // about 3 m of fall
    float lowest = d.height;
    for (int i = 0; i < 120; ++i) {
        d.Run(spring, kDt);
        lowest = std::min(lowest, d.height);
    }
    EXPECT_GT(lowest, 0.3f) << "the wheel centre went well past the top of travel";
    EXPECT_LT(std::fabs(d.velocity), 2.0f);
}

TEST(WheelContactFrame, IsRightHandedInTheGameAxes) {
    struct Case {
        Vec3 axle, heading, normal, forward, sideways;
    };
    const float s = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {vec::kRight, vec::kForward, vec::kUp, vec::kForward, vec::kRight},
        {{s, s, 0}, vec::kForward, vec::kUp, vec::kForward, vec::kRight},                // leaning wheel
        {vec::kBack, vec::kRight, vec::kUp, vec::kRight, vec::kBack},                    // facing +x
        {vec::kRight, vec::kForward, {0, s, -s}, {0, s, s}, vec::kRight},                // uphill slope
        {vec::kUp, vec::kForward, vec::kUp, vec::kForward, vec::kRight},                 // axle on the normal
    };
    for (const Case& c : cases) {
        const wheel::ContactFrame f = wheel::MakeContactFrame(c.axle, c.heading, vec::Normalized(c.normal));
        EXPECT_LT(vec::Distance(f.forward, c.forward), 1e-5f) << f.forward.x << " " << f.forward.y << " " << f.forward.z;
        EXPECT_LT(vec::Distance(f.sideways, c.sideways), 1e-5f);
    }
}

// ---- Spin -----------------------------------------------------------------------------------

TEST(WheelSpin, MotorAcceleratesAndBrakeStopsWithoutReversingThenHolds) {
    wheel::Wheel w;  // 20 kg, r 0.5: I = 2.5
    w.dampingRate = 0.0f;
    wheel::WheelState s;
    for (int i = 0; i < 120; ++i) wheel::Spin(s, w, {50.0f, 0.0f}, 10.0f, kDt);  // ground fast enough
    EXPECT_NEAR(s.omega, 50.0f / 2.5f, 1e-3f);
    EXPECT_NEAR(wheel::Rpm(s.omega), 20.0f * 60.0f / (2 * 3.14159265f), 1e-2f);

    // Brake against spin either way: monotone to exactly zero, then held there, also against
    // a weaker motor.
    for (float start : {20.0f, -20.0f}) {
        s.omega = start;
        float prev = std::fabs(start);
        int steps = 0;
        while (s.omega != 0.0f && steps < 1000) {
            wheel::Spin(s, w, {0.0f, 100.0f}, 0.0f, kDt);
            EXPECT_LE(std::fabs(s.omega), prev);
            EXPECT_GE(s.omega * start, 0.0f) << "reversed";
            prev = std::fabs(s.omega);
            ++steps;
        }
        EXPECT_NEAR(steps, 60, 1);  // 20 rad/s * 2.5 / 100 N m = 0.5 s
        for (int i = 0; i < 120; ++i) wheel::Spin(s, w, {-60.0f, 100.0f}, 0.0f, kDt);
        EXPECT_EQ(s.omega, 0.0f);
    }
    // A motor stronger than the brake wins by the difference.
    s.omega = 0.0f;
    for (int i = 0; i < 120; ++i) wheel::Spin(s, w, {150.0f, 100.0f}, 10.0f, kDt);
    EXPECT_NEAR(s.omega, 50.0f / 2.5f, 1e-3f);
}

TEST(WheelSpin, AMotorOffTheGroundSpinsTheTreadNoFasterThanTheGroundAllows) {
    // However strong the motor and however long it runs, the tread ends at the slip of peak
    // grip (0.4) over the ground it would land on, and the wheel stores no more than that.
    wheel::Wheel w;  // r 0.5
    w.dampingRate = 0.0f;
    struct Case {
        float torque, groundSpeed, tread;  // tread speed it ends at, m/s
    };
    for (Case c : {Case{50.0f, 10.0f, 14.0f}, Case{100000.0f, 10.0f, 14.0f}, Case{100000.0f, 0.0f, 0.2f},
                   Case{-100000.0f, -5.0f, -7.0f}, Case{-100000.0f, 10.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.torque << " " << c.groundSpeed);
        wheel::WheelState s;
        for (int i = 0; i < 600; ++i) wheel::Spin(s, w, {c.torque, 0.0f}, c.groundSpeed, kDt);
        EXPECT_NEAR(s.omega * w.radius, c.tread, 1e-3f);
    }
    // A wheel already faster than that is neither pushed on nor held back by the motor.
    wheel::WheelState fast{40.0f};
    wheel::Spin(fast, w, {100000.0f, 0.0f}, 10.0f, kDt);
    EXPECT_EQ(fast.omega, 40.0f);
}

TEST(WheelSpin, RollingDampingBringsAFreeWheelToRestOnItsOwn) {
    wheel::Wheel w;
    for (float start : {30.0f, 0.3f, -5.0f}) {
        SCOPED_TRACE(start);
        wheel::WheelState s{start};
        int steps = 0;
        float halfway = 0.0f;
        while (s.omega != 0.0f && steps < 120 * 120) {
            wheel::Spin(s, w, {}, 0.0f, kDt);
            if (++steps == 120 * 10) halfway = s.omega;
        }
        EXPECT_LT(steps, 120 * 120) << "still turning after two minutes";
        // The closed form for a disabled wheel agrees with the steps.
        if (steps > 120 * 10) {
            EXPECT_NEAR(wheel::Coast(start, w, 10.0f), halfway, std::fabs(start) * 0.01f);
        }
        EXPECT_EQ(wheel::Coast(start, w, steps * kDt + 1.0f), 0.0f);
    }
}

// ---- Tyre -----------------------------------------------------------------------------------

TEST(WheelTyre, StaysInsideTheFrictionCircle) {
    wheel::Wheel w;
    const float load = 400.0f;
    struct Case {
        float omega, vLong, vLat;
        bool saturated;  // both slips near their extremum: the circle, not the curves, limits
    };
    // Wheel spin, locked skids, sideways slides and their mixtures, fast and slow.
    for (Case c : {Case{80, 10, 0, false}, Case{0, 10, 0, false}, Case{28, 10, 4, true}, Case{-20, 2, -9, false},
                   Case{40, 0, 0, true}, Case{0, 0.2f, 3, false}, Case{20, 10, 0.5f, false}, Case{24, 10, -3, true}}) {
        wheel::WheelState s{c.omega};
        const wheel::ContactResult r =
            wheel::Solve(s, w, {0.0f, 0.0f}, {load, c.vLong, c.vLat, 1.0f / 40, 1.0f / 40, c.vLong, c.vLat}, kDt);
        const float used = std::hypot(r.impulseLong, r.impulseLat) / (load * kDt);
        SCOPED_TRACE(::testing::Message() << c.omega << " " << c.vLong << " " << c.vLat);
        EXPECT_LE(used, 1.0f + 1e-5f);
        if (c.saturated) {
            EXPECT_GT(used, 0.99f);
        }
        // Each force opposes its slip and none overshoots it.
        EXPECT_LE(r.impulseLat * c.vLat, 0.0f);
        EXPECT_GE(r.sidewaysSlip * c.vLat, 0.0f);
        const float slipBefore = c.omega * w.radius - c.vLong;
        EXPECT_GE(r.impulseLong * slipBefore, 0.0f);
    }
}

// A body riding on one wheel along a straight line, in the world's order: gravity along the
// slope, move, then the wheel. The lateral direction carries the cross slope.
struct Sled {
    wheel::Wheel wheel;
    wheel::WheelState state;
    float mass = 40.0f;
    float slope = 0.0f, crossSlope = 0.0f;  // sines
    float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f;
    wheel::ContactResult last;
    void Run(wheel::Drive d, float seconds) {
        const float load = mass * kG * std::sqrt(1.0f - slope * slope - crossSlope * crossSlope);
        for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) {
            vx -= kG * slope * kDt;
            vy -= kG * crossSlope * kDt;
            x += vx * kDt;
            y += vy * kDt;
            last = wheel::Solve(state, wheel, d, {load, vx, vy, 1.0f / mass, 1.0f / mass, vx, vy}, kDt);
            vx += last.impulseLong / mass;
            vy += last.impulseLat / mass;
        }
    }
};

TEST(WheelTyre, ABrakedWheelHoldsOnASlopeAndAFreeOneRolls) {
    for (float slope : {0.05f, 0.2f, 0.4f}) {
        SCOPED_TRACE(slope);
        Sled held;
        held.slope = slope;
        held.crossSlope = 0.1f;
        held.Run({0.0f, 500.0f}, 1.0f);
        const float x = held.x, y = held.y;
        held.Run({0.0f, 500.0f}, 10.0f);
        EXPECT_NEAR(held.x, x, 1e-4f) << "creeps down the slope";
        EXPECT_NEAR(held.y, y, 1e-4f) << "creeps across the slope";
        EXPECT_LT(std::fabs(held.x), 0.01f);
        EXPECT_EQ(held.state.omega, 0.0f);

        // Free: rolls down with the wheel's inertia added, the tread keeping up with the ground.
        Sled free;
        free.slope = slope;
        free.wheel.dampingRate = 0.0f;
        free.Run({}, 2.0f);
        const float inertia = wheel::Inertia(free.wheel);
        const float want = -kG * slope * 40.0f / (40.0f + inertia / 0.25f) * 2.0f;
        EXPECT_NEAR(free.vx, want, std::fabs(want) * 0.02f);
        EXPECT_NEAR(free.state.omega * 0.5f, free.vx, std::fabs(free.vx) * 0.05f);
    }
}

TEST(WheelTyre, ALeftWheelDoesNotCreep) {
    // Nudges such as settling on the suspension gives; a real push rolls on for a while.
    for (float kick : {0.0f, 0.01f, -0.02f}) {
        SCOPED_TRACE(kick);
        Sled s;
        s.vx = kick;
        s.vy = kick * 0.5f;
        s.Run({}, 3.0f);
        const float x = s.x, y = s.y;
        s.Run({}, 10.0f);
        EXPECT_NEAR(s.x, x, 1e-5f);
        EXPECT_NEAR(s.y, y, 1e-5f);
        EXPECT_EQ(s.state.omega, 0.0f);
    }
}

TEST(WheelTyre, MotorDrivesWithLittleSlipEvenOnALightWheel) {
    struct Case {
        float wheelMass, radius, torque;
    };
    // A car-sized wheel, and a 2 kg bicycle wheel whose raw curve reading would blow up.
    for (Case c : {Case{20.0f, 0.5f, 100.0f}, Case{2.0f, 0.33f, 40.0f}}) {
        SCOPED_TRACE(c.wheelMass);
        Sled s;
        s.wheel.dampingRate = 0.0f;
        s.wheel.mass = c.wheelMass;
        s.wheel.radius = c.radius;
        float lastSlip = 0.0f;
        int flips = 0;
        for (int i = 0; i < 480; ++i) {
            s.Run({c.torque, 0.0f}, kDt);
            if (i > 60 && (s.last.forwardSlip > 0) != (lastSlip > 0)) ++flips;
            lastSlip = s.last.forwardSlip;
        }
        // 4 s of pulling torque / r, less what spins the wheel up.
        const float pull = c.torque / c.radius;
        EXPECT_NEAR(s.vx, pull / (40.0f + wheel::Inertia(s.wheel) / (c.radius * c.radius)) * 4.0f, s.vx * 0.03f);
        EXPECT_GT(lastSlip, 0.0f);
        EXPECT_LT(lastSlip, 0.2f);
        EXPECT_EQ(flips, 0) << "the slip rattles";
        EXPECT_NEAR(s.state.omega * c.radius, s.vx, s.vx * 0.15f);
    }
}

TEST(WheelTyre, TooMuchTorqueHoldsThePeakGripAndALockedWheelSkids) {
    // More torque than the grip, by far: the tread is held at the slip of peak grip, never
    // spun up past it, so the push is the peak grip and the wheel stores no spare spin.
    for (float torque : {2000.0f, 20000.0f}) {
        SCOPED_TRACE(torque);
        Sled spin;
        spin.Run({torque, 0.0f}, 1.0f);
        EXPECT_NEAR(spin.last.forwardSlip, 0.4f, 0.02f);
        EXPECT_NEAR(spin.last.impulseLong / (40.0f * kG * kDt), 1.0f, 0.02f);
        EXPECT_NEAR(spin.vx, kG * 1.0f, 0.3f) << "a second at the peak grip";
        EXPECT_LE(spin.state.omega * 0.5f, spin.vx * 1.4f + 1e-3f);
    }
    // Backwards the same.
    Sled back;
    back.Run({-2000.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(back.last.forwardSlip, -0.4f, 0.02f);
    EXPECT_NEAR(back.vx, -kG, 0.3f);

    // Locked at speed: slides on the asymptote until it stops, and then holds.
    Sled skid;
    skid.vx = 10.0f;
    skid.Run({0.0f, 2000.0f}, 0.5f);
    EXPECT_EQ(skid.state.omega, 0.0f);
    EXPECT_NEAR(skid.last.forwardSlip, -1.0f, 0.01f);
    EXPECT_NEAR(skid.vx, 10.0f - 0.5f * kG * 0.5f, 0.1f);
    skid.Run({0.0f, 2000.0f}, 3.0f);
    EXPECT_NEAR(skid.vx, 0.0f, 1e-4f);
    EXPECT_EQ(skid.state.omega, 0.0f);
}

TEST(WheelTyre, ADrivenWheelSlidingSidewaysKeepsItsSidewaysGrip) {
    // Full torque while the contact slides sideways: the drive takes less slip the more the
    // tyre slips sideways, so the sideways push stays near what a free wheel would give.
    for (float vLat : {1.0f, 2.0f, 3.0f}) {  // up to 3/4 of the sideways extremum slip
        SCOPED_TRACE(vLat);
        const float load = 400.0f;
        const wheel::Contact c{load, 10.0f, vLat, 1.0f / 40, 1.0f / 40, 10.0f, vLat};
        wheel::Wheel w;
        wheel::WheelState rolling{20.0f}, driven{20.0f};
        const wheel::ContactResult free = wheel::Solve(rolling, w, {}, c, kDt);
        const wheel::ContactResult pushed = wheel::Solve(driven, w, {20000.0f, 0.0f}, c, kDt);
        EXPECT_GT(pushed.impulseLong, 0.0f);
        EXPECT_GT(std::fabs(pushed.impulseLat), 0.8f * std::fabs(free.impulseLat));
        const float side = vLat / 10.0f / w.sideways.extremumSlip;
        EXPECT_LE(driven.omega * w.radius - 10.0f, 10.0f * 0.4f * std::sqrt(std::max(0.0f, 1.0f - side * side)) + 1e-3f);
    }
}

TEST(WheelTyre, ABrakeTooWeakToLockALightWheelSlowsItSmoothly) {
    // A 1.5 kg bicycle wheel: a locked one would ask more of the brake than it has, and the
    // wheel must then turn on under the brake, never faster than the ground nor backwards.
    for (float brake : {5.0f, 20.0f, 60.0f}) {
        SCOPED_TRACE(brake);
        Sled s;
        s.wheel.mass = 1.5f;
        s.wheel.radius = 0.33f;
        s.vx = 3.0f;
        s.state.omega = 3.0f / 0.33f;
        int flips = 0;
        float lastSlip = 0.0f;
        for (int i = 0; i < 240 && s.vx > 0.6f; ++i) {
            s.Run({0.0f, brake}, kDt);
            EXPECT_GE(s.state.omega, 0.0f);
            EXPECT_LE(s.state.omega * 0.33f, s.vx + 1e-4f);
            if (i > 0 && (s.last.forwardSlip < 0) != (lastSlip < 0)) ++flips;
            lastSlip = s.last.forwardSlip;
        }
        EXPECT_EQ(flips, 0);
    }
}

// ---- The component on a real body ------------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBikeMass = 80.0f;
constexpr float kWheelBase = 1.2f;
// Each wheel carries half of 80 kg: k (x - 0.15) = 392.4 N gives x = 0.1612, so the top of
// travel (the body's origin) rests 0.5 + 0.3 - x above the ground.
constexpr float kRestHeight = 0.8f - (0.15f + kBikeMass * kG / 2 / 35000.0f);

void Simulate(float seconds) {
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) Engine::Get().Step(kFrame);
}

// Ground whose top face passes through `origin`, tilted by `tilt`.
BoxCollider* Ground(Quat tilt = kIdentity, Vec3 origin = Vec3(0.0f)) {
    GameObject* g = GameObject::Create("Ground");
    g->transform().SetPositionAndRotation(origin + Rotate(tilt, Vec3(0, -0.5f, 0)), tilt);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = Vec3(200, 1, 200);
    return box;
}

struct Bike {
    Rigidbody* body;
    WheelCollider* front;
    WheelCollider* back;
    Vec3 position() const { return body->transform().position(); }
    float speed() const { return vec::Dot(body->velocity(), body->transform().forward()); }
};

// A 1.6 m box body of 80 kg, roll frozen, with a wheel 0.6 m ahead of its middle and one behind.
// Its origin, the wheels' top of travel, starts `height` above `ground` along `tilt`'s up: at
// 0.8 the wheels just touch.
Bike MakeBike(Quat tilt = kIdentity, Vec3 ground = Vec3(0.0f), float height = 0.8f) {
    GameObject* go = GameObject::Create("Bike");
    go->transform().SetPositionAndRotation(ground + Rotate(tilt, Vec3(0, height, 0)), tilt);
    go->AddComponent<BoxCollider>()->size = Vec3(0.4f, 0.4f, 1.6f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = kBikeMass;
    rb->constraints = FreezeRotationZ;
    auto wheel = [&](const char* name, float z) {
        GameObject* w = GameObject::Create(name, &go->transform());
        w->transform().SetLocalPosition(Vec3(0, 0, z));
        return w->AddComponent<WheelCollider>();
    };
    return {rb, wheel("Front", kWheelBase / 2), wheel("Back", -kWheelBase / 2)};
}

float RpmFor(float groundSpeed) { return groundSpeed / 0.5f * 60.0f / (2.0f * mathf::kPi); }

float Yaw(const Bike& b) {
    const Vec3 f = b.body->transform().forward();
    return std::atan2(f.x, f.z) * mathf::kRad2Deg;
}

class WheelColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        Engine::Get().Reset();
        Physics::Install();
    }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(WheelColliderTest, SettlesWhereTheSpringsCarryTheLoadAndStaysPut) {
    BoxCollider* ground = Ground();
    Bike bike = MakeBike();
    EXPECT_EQ(bike.front->attachedRigidbody(), bike.body);
    Simulate(3.0f);
    EXPECT_NEAR(bike.position().y, kRestHeight, 0.002f);
    // It reads as still: what the springs push for the next sub-step is not in its velocity.
    EXPECT_LT(vec::Magnitude(bike.body->velocity()), 0.01f);
    for (WheelCollider* w : {bike.front, bike.back}) {
        SCOPED_TRACE(w->name());
        WheelHit hit;
        ASSERT_TRUE(w->isGrounded());
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, kBikeMass * kG / 2, kBikeMass * kG * 0.005f);
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        EXPECT_LT(vec::Distance(hit.normal, vec::kUp), 1e-4f);
        EXPECT_LT(vec::Distance(hit.forwardDir, vec::kForward), 1e-4f);
        EXPECT_LT(vec::Distance(hit.sidewaysDir, vec::kRight), 1e-4f);
        // The drawn wheel sits on the ground.
        Vec3 pos;
        Quat rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.5f, 0.002f);
        EXPECT_NEAR(pos.z, w->transform().position().z, 1e-4f);
    }

    // Left alone it does not creep, sink or turn.
    const Vec3 p = bike.position();
    const Quat q = bike.body->transform().rotation();
    Simulate(10.0f);
    EXPECT_LT(vec::Distance(bike.position(), p), 1e-4f);
    EXPECT_LT(vec::Magnitude(bike.body->velocity()), 0.01f);
    EXPECT_LT(Angle(bike.body->transform().rotation(), q), 0.01f);
    EXPECT_EQ(bike.front->rpm(), 0.0f);
    EXPECT_EQ(bike.back->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, AFallAtAnySpeedEndsOnTheWheelsNotTheFrame) {
    // The frame box's bottom sits 0.2 m under the wheels' top of travel: were the wheels to let
    // the body through, the box would land on the ground with the origin 0.2 m up.
    for (float speed : {20.0f, 60.0f, 150.0f, 300.0f}) {
        SCOPED_TRACE(speed);
        Engine::Get().Reset();
        Ground();
        Bike bike = MakeBike(kIdentity, Vec3(0.0f), 3.0f);
        bike.body->SetVelocity(Vec3(0, -speed, 0));
        float lowest = 10.0f;
        for (int i = 0; i < 180; ++i) {
            Simulate(kFrame);
            lowest = std::min(lowest, bike.position().y);
        }
        EXPECT_GT(lowest, 0.45f) << "the wheels let it down onto its frame";
        EXPECT_NEAR(bike.position().y, kRestHeight, 0.01f);
        EXPECT_TRUE(bike.front->isGrounded() && bike.back->isGrounded());
    }
}

TEST_F(WheelColliderTest, ABodySunkOntoItsFrameRisesBackOntoItsWheels) {
    // A body whose frame sits above the wheels, put down with the frame on the ground and the
    // wheels' top of travel 0.4 m under it: the casts still find the ground above them.
    Ground();
    GameObject* go = GameObject::Create("Bike");
    go->transform().SetPosition(Vec3(0, -0.4f, 0));
    GameObject* frame = GameObject::Create("Frame", &go->transform());
    frame->transform().SetLocalPosition(Vec3(0, 0.5f, 0));
    frame->AddComponent<BoxCollider>()->size = Vec3(0.4f, 0.2f, 1.6f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = kBikeMass;
    rb->constraints = FreezeRotationZ;
    WheelCollider* wheels[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* w = GameObject::Create(i ? "Back" : "Front", &go->transform());
        w->transform().SetLocalPosition(Vec3(0, 0, i ? -kWheelBase / 2 : kWheelBase / 2));
        wheels[i] = w->AddComponent<WheelCollider>();
    }
    Simulate(3.0f);
    EXPECT_NEAR(go->transform().position().y, kRestHeight, 0.01f);
    EXPECT_TRUE(wheels[0]->isGrounded() && wheels[1]->isGrounded());
    EXPECT_LT(vec::Magnitude(rb->velocity()), 0.01f);
}

TEST_F(WheelColliderTest, MotorDrivesItForwardAndTheWheelsRollAtGroundSpeed) {
    Ground();
    Bike bike = MakeBike();
    Simulate(1.0f);
    bike.back->motorTorque = 100.0f;
    Simulate(3.0f);
    // 200 N at the tread against 80 kg plus two 20 kg wheels' spin (I / r^2 = 10 kg each).
    EXPECT_NEAR(bike.speed(), 2.0f * 3.0f, 0.6f);
    EXPECT_LT(std::fabs(bike.position().x), 0.02f);
    EXPECT_LT(std::fabs(Yaw(bike)), 0.5f);
    WheelHit hit;
    ASSERT_TRUE(bike.back->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);
    EXPECT_LT(hit.forwardSlip, 0.1f);

    bike.back->motorTorque = 0.0f;
    Simulate(0.5f);
    const float v = bike.speed();
    EXPECT_GT(v, 5.0f);
    for (WheelCollider* w : {bike.front, bike.back}) {
        SCOPED_TRACE(w->name());
        EXPECT_NEAR(w->rpm(), RpmFor(v), RpmFor(v) * 0.01f);
        // The drawn wheel turns with it, forward about its axle.
        Vec3 p0, p1;
        Quat r0, r1;
        w->GetWorldPose(p0, r0);
        Simulate(kFrame);
        w->GetWorldPose(p1, r1);
        const Quat turn = r1 * Inverse(r0);
        EXPECT_NEAR(Angle(r0, r1), w->rpm() * 6.0f * kFrame, 0.05f);
        EXPECT_GT(vec::Dot(Vec3(turn.x, turn.y, turn.z) * turn.w, vec::kRight), 0.0f);
    }
}

TEST_F(WheelColliderTest, BrakeStopsItAndThenHoldsIt) {
    Ground();
    Bike bike = MakeBike();
    Simulate(1.0f);
    bike.back->motorTorque = 100.0f;
    Simulate(2.0f);
    bike.back->motorTorque = 0.0f;
    bike.front->brakeTorque = bike.back->brakeTorque = 300.0f;
    const float z = bike.position().z;
    Simulate(3.0f);
    EXPECT_LT(std::fabs(bike.speed()), 1e-3f);
    EXPECT_GT(bike.position().z, z + 1.0f);
    EXPECT_EQ(bike.front->rpm(), 0.0f);
    EXPECT_EQ(bike.back->rpm(), 0.0f);
    const Vec3 stopped = bike.position();
    Simulate(3.0f);
    EXPECT_LT(vec::Distance(bike.position(), stopped), 1e-4f);
}

TEST_F(WheelColliderTest, BrakeHoldsItOnASlopeThatItRollsDownWithout) {
    for (float degrees : {5.0f, 12.0f}) {
        for (bool braked : {true, false}) {
            SCOPED_TRACE(::testing::Message() << degrees << (braked ? " braked" : " free"));
            Engine::Get().Reset();
            const Quat tilt = Euler(degrees, 0, 0);  // downhill toward +z
            Ground(tilt);
            Bike bike = MakeBike(tilt);
            bike.front->brakeTorque = bike.back->brakeTorque = braked ? 300.0f : 0.0f;
            Simulate(2.0f);
            const Vec3 p = bike.position();
            Simulate(5.0f);
            const float moved = vec::Dot(bike.position() - p, bike.body->transform().forward());
            if (braked) {
                EXPECT_LT(vec::Distance(bike.position(), p), 1e-4f);
            } else {
                // Down the slope at g sin(a) 80 / (80 + 20), less a little rolling damping.
                const float t0 = 2.0f, t1 = 7.0f;
                const float want = 0.5f * kG * std::sin(degrees * mathf::kDeg2Rad) * 0.8f * (t1 * t1 - t0 * t0);
                EXPECT_NEAR(moved, want, want * 0.1f);
            }
        }
    }
}

TEST_F(WheelColliderTest, SteeringTurnsItAboutTheRearWheel) {
    Ground();
    Bike bike = MakeBike();
    Simulate(1.0f);
    bike.back->motorTorque = 60.0f;
    Simulate(2.0f);
    bike.back->motorTorque = 15.0f;
    for (float steer : {15.0f, -15.0f}) {
        SCOPED_TRACE(steer);
        bike.front->steerAngle = steer;
        Simulate(1.0f);  // into the turn
        const float yaw0 = Yaw(bike);
        float predicted = 0.0f;
        for (int i = 0; i < 60; ++i) {
            predicted += bike.speed() * std::tan(steer * mathf::kDeg2Rad) / kWheelBase * kFrame * mathf::kRad2Deg;
            Simulate(kFrame);
        }
        const float turned = mathf::DeltaAngle(yaw0, Yaw(bike));
        EXPECT_GT(turned * steer, 0.0f) << "turned the wrong way";
        EXPECT_NEAR(turned, predicted, std::fabs(predicted) * 0.15f);
        WheelHit hit;
        ASSERT_TRUE(bike.front->GetGroundHit(hit));
        const Quat steering = AngleAxis(steer, vec::kUp);
        // The contact is where the tyre pushed at the start of the last sub-step: the body has
        // turned on by a sub-step's yaw since.
        const float subStepTurn = std::fabs(bike.body->angularVelocity().y) * Physics::subStepDelta();
        EXPECT_LT(vec::Distance(hit.forwardDir, Rotate(steering, bike.body->transform().forward())),
                  subStepTurn * 1.2f + 1e-3f);
        Vec3 pos;
        Quat rot;
        bike.front->GetWorldPose(pos, rot);
        EXPECT_LT(vec::Distance(Right(rot), Rotate(steering, bike.body->transform().right())), 1e-3f);
        bike.front->steerAngle = 0.0f;
        Simulate(1.0f);
    }
    EXPECT_LT(Angle(Quat(Euler(0, Yaw(bike), 0)), bike.body->transform().rotation()), 1.0f) << "leant or pitched";
}

TEST_F(WheelColliderTest, ADisabledWheelAppliesNothingAndCoasts) {
    Ground();
    Bike bike = MakeBike();
    Simulate(1.0f);
    bike.back->motorTorque = 100.0f;
    bike.front->motorTorque = 100.0f;
    Simulate(1.0f);
    const float rpm = bike.back->rpm();
    ASSERT_GT(rpm, 50.0f);

    // One switched off, the other's object put away: the body drops onto its own box.
    bike.back->SetEnabled(false);
    bike.front->gameObject().SetActive(false);
    WheelHit hit;
    EXPECT_FALSE(bike.back->isGrounded());
    EXPECT_FALSE(bike.front->isGrounded());
    EXPECT_FALSE(bike.back->GetGroundHit(hit));
    Simulate(1.0f);
    EXPECT_NEAR(bike.position().y, 0.2f, 0.01f);
    // 20 kg, r 0.5, damping 0.25: the spin decays by e^(-t/10).
    EXPECT_NEAR(bike.back->rpm(), rpm * std::exp(-0.1f), rpm * 0.01f);

    bike.back->SetEnabled(true);
    bike.front->gameObject().SetActive(true);
    bike.back->motorTorque = bike.front->motorTorque = 0.0f;
    bike.back->brakeTorque = bike.front->brakeTorque = 300.0f;
    Simulate(3.0f);
    EXPECT_TRUE(bike.back->isGrounded());
    EXPECT_NEAR(bike.position().y, kRestHeight, 0.002f);
}

TEST_F(WheelColliderTest, PushesBackOnTheBodyItStandsOn) {
    // A 100 kg board on ice: driving forward shoves it backward, momentum for momentum.
    Ground()->friction = 0.0f;
    GameObject* board = GameObject::Create("Board");
    board->transform().SetPosition(Vec3(0, 0.1f, 0));
    auto* boardBox = board->AddComponent<BoxCollider>();
    boardBox->size = Vec3(3, 0.2f, 20);
    boardBox->friction = 0.0f;
    auto* boardBody = board->AddComponent<Rigidbody>();
    boardBody->mass = 100.0f;
    Bike bike = MakeBike(kIdentity, Vec3(0, 0.2f, 0));
    Simulate(1.0f);
    const float board0 = boardBody->velocity().z, bike0 = bike.body->velocity().z;
    bike.back->motorTorque = 100.0f;
    Simulate(2.0f);
    const float bikeMomentum = kBikeMass * (bike.body->velocity().z - bike0);
    const float boardMomentum = 100.0f * (boardBody->velocity().z - board0);
    EXPECT_GT(bikeMomentum, 100.0f);
    EXPECT_NEAR(boardMomentum, -bikeMomentum, bikeMomentum * 0.02f);
    EXPECT_NEAR(bike.position().y - 0.2f, kRestHeight, 0.005f);
}

struct Pose {
    Vec3 position;
    Quat rotation;
    float rpm;
};

Pose Ride() {
    Ground(Euler(2, 0, 0));
    Bike bike = MakeBike(Euler(2, 0, 0));
    Simulate(1.0f);
    bike.back->motorTorque = 80.0f;
    Simulate(1.5f);
    bike.front->steerAngle = 10.0f;
    Simulate(1.0f);
    bike.back->motorTorque = 0.0f;
    bike.back->brakeTorque = 200.0f;
    Simulate(1.0f);
    return {bike.position(), bike.body->transform().rotation(), bike.front->rpm()};
}

TEST_F(WheelColliderTest, ARideRepeatsBitForBitAfterAReset) {
    const Pose a = Ride();
    Engine::Get().Reset();
    const Pose b = Ride();
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0);
    EXPECT_EQ(std::memcmp(&a.rpm, &b.rpm, sizeof a.rpm), 0);
    EXPECT_GT(a.position.z, 2.0f);
}

TEST_F(WheelColliderTest, ScriptsReadAndWriteTheSettingsAsTables) {
    WheelCollider* w = GameObject::Create("Wheel")->AddComponent<WheelCollider>();
    const TypeInfo& t = WheelCollider::StaticType();
    for (const char* name : {"radius", "mass", "suspensionDistance", "suspensionSpring", "forwardFriction",
                             "sidewaysFriction", "motorTorque", "brakeTorque", "steerAngle", "center"}) {
        const FieldInfo* f = t.FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->set) << name;
    }
    for (const char* name : {"rpm", "isGrounded"}) {
        const FieldInfo* f = t.FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FALSE(f->set) << name << " is read-only";
    }

    const Value spring = t.FindField("suspensionSpring")->get(w);
    ASSERT_NE(spring.If<Value::Record>(), nullptr);
    EXPECT_EQ(spring.AsRecord().size(), 3u);
    // A table naming one field changes only that one.
    t.FindField("suspensionSpring")->set(w, Value(Value::Record{{"spring", Value(20000.0)}}));
    t.FindField("sidewaysFriction")->set(w, Value(Value::Record{{"stiffness", Value(2.0)}, {"asymptoteSlip", Value(1.0)}}));
    t.FindField("center")->set(w, Value(Vec3(0, 0.1f, 0)));
    EXPECT_EQ(w->suspensionSpring.spring, 20000.0f);
    EXPECT_EQ(w->suspensionSpring.damper, 4500.0f);
    EXPECT_EQ(w->suspensionSpring.targetPosition, 0.5f);
    EXPECT_EQ(w->sidewaysFriction.stiffness, 2.0f);
    EXPECT_EQ(w->sidewaysFriction.asymptoteSlip, 1.0f);
    EXPECT_EQ(w->sidewaysFriction.extremumSlip, 0.4f);
    EXPECT_EQ(w->forwardFriction.stiffness, 1.0f);
    EXPECT_EQ(w->center, Vec3(0, 0.1f, 0));
    EXPECT_THROW(t.FindField("forwardFriction")->set(w, Value(Value::Record{{"grip", Value(1.0)}})), ValueError);
}

}  // namespace
}  // namespace fw
