#include "platform/physics/WheelModel.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

// How the wheel works
// ===================
//
// Friction curve. With u = |slip|, the extremum (xe, ye) and the asymptote (xa, ya):
//
//     u < xe          y = ye (3/2 t - 1/2 t^3),         t = u / xe
//     xe <= u < xa    y = ye + (ya - ye)(3 t^2 - 2 t^3), t = (u - xe) / (xa - xe)
//     u >= xa         y = ya
//
// times stiffness, with the sign of the slip. The first piece is odd in t, so the curve is
// smooth through zero slip, with slope 3/2 ye/xe there (the tyre's stiffness per unit load), and
// arrives at the extremum flat. The second is a smoothstep, flat at both ends. So the curve and
// its slope are continuous everywhere.
//
// Suspension. The cast starts at the top of travel and reaches travel + r. Ground at distance h
// puts the wheel centre h - r down the travel, so the compression is
//
//     x = clamp(travel + r - h, 0, travel).
//
// The force is F = k (x - target travel) + c dx/dt, and F >= 0 (a spring does not hold the
// wheel on the ground). dx/dt comes from the contact point's velocity v against the ground: with
// n the ground normal and u the suspension's up, the cast shortens at -(v.n)/(n.u).
//
// The body takes F dt as an impulse in this sub-step and moves in the next, which is symplectic
// Euler on m x'' = -k x - c x'. With a = k dt^2/m and b = c dt/m the step matrix has
// det = 1 - b and trace = 2 - a - b: stable while 0 < b < 2 and a < 4 - 2b. Here m is the mass
// the contact sees along n (1/m = the contact point's change of normal speed per unit impulse).
// We cap b at 0.8 and a at 1: the damper never more than stops the compression in one sub-step,
// and there is room for the other wheel on the same body making m look up to twice too big.
// An implicit (soft constraint) spring would be stable at any gain, but it counts on its impulse
// relaxing the spring during the step, and the world then adds gravity and takes that back: the
// body would rest lower than k (x - target travel) = load says. This explicit form rests exactly
// there: at rest dx/dt = 0, so F = k (x - target travel) = load.
// Past the end of travel (h < r) a bump stop takes whatever approach speed the spring left,
// plus a fifth of the overlap each sub-step.
//
// Contact frame. sideways = the axle projected onto the ground plane, normalised;
// forward = sideways x normal. Check, x right, y up, z forward: (1,0,0) x (0,1,0) = (0,0,1),
// the wheel rolls along +z. (normal x sideways would point backwards.) An axle standing on the
// normal has no projection; then sideways = normal x heading.
//
// Slips. v_long, v_lat: the body's contact point against the ground along forward and
// sideways; w r the tread's speed. With V = max(|v_long|, kLowSpeed):
//
//     forward slip    k = (w r - v_long) / V    slip ratio, + while the wheel drives
//     sideways slip   s = v_lat / V             tan of the slip angle, + sliding toward sideways
//
// Plain ratios, and the curves are read in them: 0.4 forward is the tread 40% faster than the
// ground, 0.4 sideways a slip angle of about 22 degrees. Below kLowSpeed the denominator stays
// at kLowSpeed, so at standstill they read as slip speeds per 0.5 m/s and never blow up.
//
// Tyre impulses. An impulse J on the body along forward changes the tread's slip speed against
// the ground, s = w r - v_long, by -W J, where W = 1/m_long + r^2/I (the body's part and the
// wheel's; the wheel's drops out while the brake holds it locked). Reading the curve at the
// start of the step overshoots once W (curve slope) load dt / V > 1, and a light vehicle's wheel
// (r^2/I = 2/m) gets there at any speed. So we solve for the slip at the end of the step:
//
//     J = load dt f((s0 - W J) / V)
//
// The left side minus the right is <= 0 at J = 0 and > 0 at J = s0/W (no slip left), so a root
// lies between, and 24 halvings find it to float precision whatever the curve's shape. The
// impulse never drives the slip past zero. Sideways the same with s0 = -v_lat, W = 1/m_lat.
//
// Low speed. Under a steady pull (a slope) a contact reading the curves needs some slip to grip,
// so it would creep at that slip for ever. The world's order makes it worse: gravity comes after
// our impulse, so even an impulse that stops the contact dead lets it move g dt^2 each sub-step.
// Below kLowSpeed of ground speed we blend (weight 1 at rest, smoothstep down to 0 at kLowSpeed)
// toward holding. e, the drift, is how far the contact has crept ahead of its tread while
// holding (the integral of v_long - w r; sideways, of v_lat), and the holding impulse sends it
// back at beta e / dt, beta = kHoldCorrection:
//
//     J_hold = (s0 - beta e / dt) / W
//
// That is a stiff spring and damper on the drift, so a parked wheel settles at a fixed tiny
// offset and stays. A free wheel still rolls, since rolling does not slip its tread: only a held
// wheel, or the sideways direction, holds the body still. The drift adds up how the contact
// really moved, which the caller passes apart from the speeds the impulse answers (other
// wheels may have pushed the body since it moved). The slips reported after the impulses
// leave the sending back out: a parked wheel taking back its drift is not slipping.
//
// Friction ellipse. (J_long / (peak_f N dt))^2 + (J_lat / (peak_s N dt))^2 <= 1, peak being the
// curve's highest value and N the load. Beyond it both impulses are scaled down together, and
// the drift with them, so a holding contact pulled too hard slides instead of snapping back.
// With the same peak both ways it is the friction circle.
//
// Drive limit. The motor turns the wheel only until its tread runs ahead of the ground by the
// slip of the forward curve's peak grip: u = v_long + xe max(|v_long|, kLowSpeed) (behind it by
// as much when the torque is negative), and it never slows a wheel that turns faster. Torque
// past what the tyre can pass would otherwise spin the wheel up to whatever speed the motor
// asks: on the ground the tyre slides on its asymptote and has no sideways grip to spare, and
// off it (no load) a light wheel reaches a tread speed many times the ground's and stores
// more energy than the whole body has, which the tyre hands to the body on touchdown. A wheel
// off the ground is measured against the speed of the ground under it along its heading.
// On the ground the tyre pulls the tread back within the same step, so the limit is not put on
// the motor's impulse beforehand: when the motor would carry the wheel past u, the tyre is
// solved with the tread held at u (W = 1/m_long, the wheel's part dropping out as for a locked
// brake), and if the motor has the torque to hold it there against the tyre and the resistance,
// I (u/r - w) + r J + R <= |T_motor| dt, it does, and w = u/r. A weaker motor acts as usual
// and the wheel ends no faster than u/r.
// While the tyre also slips sideways (s = v_lat / V) the slip allowed shrinks on the ellipse
// xe sqrt(1 - (s / se)^2), se the sideways curve's extremum: a driven wheel in a turn keeps
// the sideways grip the turn needs instead of spending it all on the drive.
//
// Spin. I = 1/2 m r^2. First the drive: L = I w + T_motor dt, resisted by
// R = (T_brake + c_roll max(|w|, kDampingFloor)) dt. If |L| <= R the brake and the rolling
// damping can stop the wheel this step: w = 0 and the tyre sees a locked wheel. Otherwise
// w = (L - R sign L) / I, which never reverses the spin. Then the tyre's reaction, w -= r J / I.
// A locked wheel stays locked while the brake can take the tyre's pull, |L - r J| <= R. Beyond
// that the brake slips: it takes R against the way the tyre turns the wheel, and the tyre is
// solved again for a free wheel starting from (L - R sign(L - r J)) / I. (Letting a light wheel
// keep the locked wheel's impulse would fling it past the ground speed.) Together:
// w += (T_motor - r F_long - T_brake sign w) dt / I, the brake never reversing the spin.

namespace fw::wheel {

namespace {

constexpr float kMaxSpringGain = 1.0f;  // a = k dt^2 / m
constexpr float kMaxDamperGain = 0.8f;  // b = c dt / m
constexpr float kBumpCorrection = 0.2f;
constexpr float kMaxBumpSpeed = 1.5f;  // m/s out of a deep overlap: it climbs out, is not thrown out
constexpr int kSolveHalvings = 24;

float Smoothstep(float t) {
    t = mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float Radius(const Wheel& w) { return std::max(w.radius, 1e-3f); }

struct DriveStep {
    float momentum;  // I w + motor impulse
    float resist;    // what brake and damping can take this step
    float omega;     // after them
    bool held;
};

// The spin (rad/s) up to which the motor may turn the wheel, in the motor's direction (see
// "Drive limit" above).
float DriveLimit(const Wheel& w, float motor, float groundSpeed, float sideSlip) {
    const float side = w.sideways.extremumSlip > 0.0f ? sideSlip / w.sideways.extremumSlip : 0.0f;
    const float slip = std::max(w.forward.extremumSlip, 0.0f) * std::sqrt(std::max(0.0f, 1.0f - side * side));
    const float ahead = slip * std::max(std::fabs(groundSpeed), kLowSpeed);
    return (groundSpeed + std::copysign(ahead, motor)) / Radius(w);
}

// The motor's impulse this step, short of what would turn the wheel past `limit`; it never
// slows a wheel that turns faster.
float MotorImpulse(const WheelState& s, const Drive& d, float inertia, float limit, float dt) {
    const float motor = d.motorTorque * dt;
    const float room = inertia * (limit - s.omega);
    return motor > 0.0f ? mathf::Clamp(motor, 0.0f, std::max(room, 0.0f)) : mathf::Clamp(motor, std::min(room, 0.0f), 0.0f);
}

DriveStep ApplyDrive(const WheelState& s, const Wheel& w, float motorImpulse, const Drive& d, float inertia, float dt) {
    DriveStep st;
    st.momentum = inertia * s.omega + motorImpulse;
    const float damping = std::max(w.dampingRate, 0.0f) * std::max(std::fabs(s.omega), kDampingFloor);
    st.resist = (std::max(d.brakeTorque, 0.0f) + damping) * dt;
    st.held = std::fabs(st.momentum) <= st.resist;
    st.omega = st.held ? 0.0f : (st.momentum - std::copysign(st.resist, st.momentum)) / inertia;
    return st;
}

// Friction's curve, here to be inlined into the halvings below.
[[gnu::always_inline]] inline float CurveAt(const FrictionCurve& c, float slip) {
    const float u = std::fabs(slip);
    if (u == 0.0f) return 0.0f;
    float y;
    if (u < c.extremumSlip) {
        const float t = u / c.extremumSlip;
        y = c.extremumValue * (1.5f * t - 0.5f * t * t * t);
    } else if (u < c.asymptoteSlip) {
        const float t = (u - c.extremumSlip) / (c.asymptoteSlip - c.extremumSlip);
        y = c.extremumValue + (c.asymptoteValue - c.extremumValue) * Smoothstep(t);
    } else {
        y = c.asymptoteValue;
    }
    return std::copysign(y * std::max(c.stiffness, 0.0f), slip);
}

bool Halved(float limit, float s0, float W) { return limit > 0.0f && s0 != 0.0f && W > 1e-12f; }

// J = limit f((s0 - W J) / V), between 0 and s0 / W.
float SolveCurve(const FrictionCurve& c, float limit, float s0, float W, float V) {
    if (limit <= 0.0f || s0 == 0.0f) return 0.0f;
    const float a = std::fabs(s0);
    if (W <= 1e-12f) return std::copysign(limit * CurveAt(c, a / V), s0);
    float lo = 0.0f, hi = a / W;
    for (int i = 0; i < kSolveHalvings; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (mid < limit * CurveAt(c, (a - W * mid) / V))
            lo = mid;
        else
            hi = mid;
    }
    return std::copysign(0.5f * (lo + hi), s0);
}

// The along and across curves of one tyre at once, each giving just what SolveCurve gives: a
// halving waits on the one before it, so two chains side by side take the time of one.
void SolveCurves(const FrictionCurve& c1, float s1, float W1, const FrictionCurve& c2, float s2, float W2, float limit,
                 float V, float& j1, float& j2) {
    if (!Halved(limit, s1, W1) || !Halved(limit, s2, W2)) {
        j1 = SolveCurve(c1, limit, s1, W1, V);
        j2 = SolveCurve(c2, limit, s2, W2, V);
        return;
    }
    const float a1 = std::fabs(s1), a2 = std::fabs(s2);
    float lo1 = 0.0f, hi1 = a1 / W1, lo2 = 0.0f, hi2 = a2 / W2;
    for (int i = 0; i < kSolveHalvings; ++i) {
        const float mid1 = 0.5f * (lo1 + hi1), mid2 = 0.5f * (lo2 + hi2);
        const bool up1 = mid1 < limit * CurveAt(c1, (a1 - W1 * mid1) / V);
        const bool up2 = mid2 < limit * CurveAt(c2, (a2 - W2 * mid2) / V);
        lo1 = up1 ? mid1 : lo1;
        hi1 = up1 ? hi1 : mid1;
        lo2 = up2 ? mid2 : lo2;
        hi2 = up2 ? hi2 : mid2;
    }
    j1 = std::copysign(0.5f * (lo1 + hi1), s1);
    j2 = std::copysign(0.5f * (lo2 + hi2), s2);
}

}  // namespace

float Friction(const FrictionCurve& c, float slip) { return CurveAt(c, slip); }

float PeakFriction(const FrictionCurve& c) {
    return std::max({c.extremumValue, c.asymptoteValue, 0.0f}) * std::max(c.stiffness, 0.0f);
}

float Compression(float hitDistance, float travel, float radius) {
    travel = std::max(travel, 0.0f);
    return mathf::Clamp(travel + radius - hitDistance, 0.0f, travel);
}

float SuspensionImpulse(const Spring& s, float travel, float radius, float hitDistance,
                        float compressionRate, float invMass, float dt) {
    if (dt <= 0.0f) return 0.0f;
    travel = std::max(travel, 0.0f);
    float k = std::max(s.spring, 0.0f);
    float c = std::max(s.damper, 0.0f);
    if (invMass > 0.0f) {
        k = std::min(k, kMaxSpringGain / (invMass * dt * dt));
        c = std::min(c, kMaxDamperGain / (invMass * dt));
    }
    const float x = Compression(hitDistance, travel, radius);
    const float rest = mathf::Clamp01(s.targetPosition) * travel;
    float impulse = std::max(0.0f, k * (x - rest) + c * compressionRate) * dt;

    const float overlap = radius - hitDistance;
    if (overlap > 0.0f && invMass > 0.0f) {
        const float approach = compressionRate - impulse * invMass;
        impulse += std::max(0.0f, (approach + std::min(kBumpCorrection * overlap / dt, kMaxBumpSpeed)) / invMass);
    }
    return impulse;
}

ContactFrame MakeContactFrame(Vec3 axle, Vec3 heading, Vec3 normal) {
    Vec3 side = axle - normal * vec::Dot(axle, normal);
    if (vec::SqrMagnitude(side) < 1e-8f) side = vec::Cross(normal, heading);
    if (vec::SqrMagnitude(side) < 1e-8f) {
        // Heading along the normal too: any direction on the ground will do.
        side = vec::Cross(normal, std::fabs(normal.x) < 0.9f ? vec::kRight : vec::kForward);
    }
    side = vec::Normalized(side);
    return {vec::Cross(side, normal), side};
}

float Inertia(const Wheel& w) {
    const float r = Radius(w);
    return std::max(0.5f * w.mass * r * r, 1e-4f);
}

void Spin(WheelState& s, const Wheel& w, const Drive& d, float groundSpeed, float dt) {
    if (dt <= 0.0f) return;
    const float I = Inertia(w);
    const float motor = d.motorTorque != 0.0f
                            ? MotorImpulse(s, d, I, DriveLimit(w, d.motorTorque, groundSpeed, 0.0f), dt)
                            : 0.0f;
    s.omega = ApplyDrive(s, w, motor, d, I, dt).omega;
    s.driftLong = s.driftLat = 0.0f;
}

ContactResult Solve(WheelState& s, const Wheel& w, const Drive& d, const Contact& c, float dt) {
    ContactResult out;
    if (dt <= 0.0f) return out;
    const float I = Inertia(w);
    const float r = Radius(w);
    const float V = std::max(std::fabs(c.vLong), kLowSpeed);
    const float load = std::max(c.load, 0.0f);
    const float invLong = std::max(c.invMassLong, 0.0f);
    const float invLat = std::max(c.invMassLat, 0.0f);

    // How far the contact crept over the last sub-step, while it is slow enough to hold.
    const float hold = load > 0.0f ? 1.0f - Smoothstep(std::sqrt(c.vLong * c.vLong + c.vLat * c.vLat) / kLowSpeed) : 0.0f;
    if (hold > 0.0f) {
        s.driftLong += (c.movedLong - s.omega * r) * dt;
        s.driftLat += c.movedLat * dt;
    } else {
        s.driftLong = s.driftLat = 0.0f;
    }

    // The tyre's impulses for a wheel turning at `omega` before them, locked or free.
    struct Grip {
        float jLong, jLat, scale;
        float pullLong, pullLat;  // slip speeds the holding asks for to take the drift back
    };
    auto grip = [&](float omega, bool locked) {
        const float W = invLong + (locked ? 0.0f : r * r / I);
        const float s0Long = omega * r - c.vLong;
        const float s0Lat = -c.vLat;
        Grip g{0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
        SolveCurves(w.forward, s0Long, W, w.sideways, s0Lat, invLat, load * dt, V, g.jLong, g.jLat);
        if (hold > 0.0f) {
            g.pullLong = W > 0.0f ? hold * kHoldCorrection * s.driftLong / dt : 0.0f;
            g.pullLat = invLat > 0.0f ? -hold * kHoldCorrection * s.driftLat / dt : 0.0f;
            const float hLong = W > 0.0f ? (s0Long - kHoldCorrection * s.driftLong / dt) / W : 0.0f;
            const float hLat = invLat > 0.0f ? (s0Lat - kHoldCorrection * s.driftLat / dt) / invLat : 0.0f;
            g.jLong = hold * hLong + (1.0f - hold) * g.jLong;
            g.jLat = hold * hLat + (1.0f - hold) * g.jLat;
        }
        // The friction ellipse; a direction with no grip at all passes nothing.
        const float limLong = PeakFriction(w.forward) * load * dt;
        const float limLat = PeakFriction(w.sideways) * load * dt;
        const float qLong = limLong > 0.0f ? g.jLong / limLong : 0.0f;
        const float qLat = limLat > 0.0f ? g.jLat / limLat : 0.0f;
        if (limLong <= 0.0f) g.jLong = 0.0f;
        if (limLat <= 0.0f) g.jLat = 0.0f;
        const float q = qLong * qLong + qLat * qLat;
        if (q > 1.0f) {
            g.scale = 1.0f / std::sqrt(q);
            g.jLong *= g.scale;
            g.jLat *= g.scale;
            g.pullLong *= g.scale;
            g.pullLat *= g.scale;
        }
        return g;
    };

    const float motor = d.motorTorque * dt;
    DriveStep st = ApplyDrive(s, w, motor, d, I, dt);
    Grip g;
    const float limit = motor != 0.0f ? DriveLimit(w, motor, c.vLong, c.vLat / V) : 0.0f;
    bool limited = false, weaker = false;
    if (!st.held && motor != 0.0f && (st.omega - limit) * motor > 0.0f) {
        // The motor would turn the tread past the drive limit before the tyre's pull: it holds
        // the wheel there, as a brake holds a locked one, when it has the torque to. Weaker,
        // the tyre takes the wheel back under the limit; and a wheel already past the limit
        // the motor does not push at all.
        const Grip held = grip(limit, true);
        const float needed = I * (limit - s.omega) + r * held.jLong + std::copysign(st.resist, limit);
        if (needed * motor < 0.0f) {
            st = ApplyDrive(s, w, 0.0f, d, I, dt);
        } else if (std::fabs(needed) <= std::fabs(motor)) {
            g = held;
            s.omega = limit;
            limited = true;
        } else {
            weaker = true;
        }
    }
    if (limited) {
        // held at the limit above
    } else if (!st.held) {
        g = grip(st.omega, false);
        s.omega = st.omega - r * g.jLong / I;
    } else {
        g = grip(0.0f, true);
        const float h = st.momentum - r * g.jLong;
        if (std::fabs(h) <= st.resist) {
            s.omega = 0.0f;
        } else {
            // The brake cannot hold what the tyre asks of a locked wheel: it slips at its full
            // torque against the way the tyre turns the wheel, and the tyre sees a free wheel.
            const float omega = (st.momentum - std::copysign(st.resist, h)) / I;
            g = grip(omega, false);
            s.omega = omega - r * g.jLong / I;
            if (s.omega * h < 0.0f) s.omega = 0.0f;  // nor does the brake turn it back
        }
    }
    // Nor does a motor too weak to hold the wheel at the limit leave it past the limit.
    if (weaker && (s.omega - limit) * motor > 0.0f) s.omega = limit;
    s.driftLong *= g.scale;
    s.driftLat *= g.scale;

    out.impulseLong = g.jLong;
    out.impulseLat = g.jLat;
    // The slips left after the impulses; taking a parked contact's drift back is no slip.
    out.forwardSlip = (s.omega * r - (c.vLong + invLong * g.jLong) - g.pullLong) / V;
    out.sidewaysSlip = (c.vLat + invLat * g.jLat - g.pullLat) / V;
    return out;
}

float Coast(float omega, const Wheel& w, float seconds) {
    const float c = std::max(w.dampingRate, 0.0f);
    if (c <= 0.0f || seconds <= 0.0f) return omega;
    const float rate = c / Inertia(w);
    float a = std::fabs(omega);
    float t = seconds;
    if (a > kDampingFloor) {
        // Exponential while the damping is proportional, then a steady slowdown at the floor.
        const float t1 = std::log(a / kDampingFloor) / rate;
        if (t < t1) return std::copysign(a * std::exp(-rate * t), omega);
        a = kDampingFloor;
        t -= t1;
    }
    return std::copysign(std::max(0.0f, a - rate * kDampingFloor * t), omega);
}

float Rpm(float omega) { return omega * 60.0f / (2.0f * mathf::kPi); }

}  // namespace fw::wheel
