#include "ride/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"
#include "platform/paths/Path.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "ride/GameManager.h"
#include "ride/LevelInfo.h"
#include "riders/SwingingHammer.h"

bool Autopilot::attractMode = false;

FW_REFLECT(Autopilot) {
    d.Field("racingLine", &Autopilot::racingLine);
    d.Field("lookAhead", &Autopilot::lookAhead);
    d.Field("lookAheadTime", &Autopilot::lookAheadTime);
    d.Field("topSpeed", &Autopilot::topSpeed);
    d.Field("cornerGrip", &Autopilot::cornerGrip);
    d.Field("crestGrip", &Autopilot::crestGrip);
    d.Field("brakeDecel", &Autopilot::brakeDecel);
    d.Field("steerGain", &Autopilot::steerGain);
    d.Field("progress", &Autopilot::progress);
    d.Field("targetSpeed", &Autopilot::targetSpeed);
    d.Field("lineOffset", &Autopilot::lineOffset);
    d.Field("stuckTime", &Autopilot::stuckTime);
    d.Field("recoverTime", &Autopilot::recoverTime);
    d.Field("recoveries", &Autopilot::recoveries);
    d.Field("timeHammers", &Autopilot::timeHammers);
    d.Field("waitingForHammer", &Autopilot::waitingForHammer);
    d.Static("attractMode", &Autopilot::attractMode);
}

namespace {

using fw::Vec3;
namespace vec = fw::vec;

constexpr float kWheelbase = 1.0f;        // m, front axle to back axle
constexpr float kWheelRadius = 0.3f;      // m: the pedal input is a wheel-speed request
constexpr float kRpmPerInput = 5500.0f;   // wheel rpm the full pedal asks for
constexpr float kSlowest = 3.0f;          // m/s: no bend is taken slower
constexpr float kTeleport = 4.0f;         // m in one step: put back by a respawn, not ridden there
constexpr float kSearchBack = 6.0f;       // m of line behind the last nearest point searched each step
constexpr float kSearchAhead = 14.0f;     // m ahead of it
constexpr float kLost = 10.0f;            // m off the searched stretch: look along the whole line
constexpr float kStuckAfter = 2.5f;       // s pedalling without headway before backing off
constexpr float kBackOff = 1.2f;          // s of back-pedalling
constexpr float kBackOffSpeed = 3.0f;     // m/s, backwards, not exceeded while backing off
constexpr float kDetour = 1.0f;           // s of turning on to that side after backing off
constexpr float kAttractDelay = 1.0f;     // s after the ride is set up before attract mode starts it
constexpr float kHammerLookAhead = 45.0f; // m of line ahead on which hammers are timed
constexpr float kHammerZone = 2.8f;       // m either side of a swing where the bicycle is in its way
constexpr float kHammerRadius = 0.9f;     // m, the bicycle and rider seen from above, with room to spare
constexpr float kHammerHeight = 2.1f;     // m, the rider's head above the line
constexpr float kHammerHold = 4.5f;       // m short of the swing where it waits
constexpr float kHammerCommit = 2.0f;     // m short of the swing from where it can only ride on through
constexpr float kHoldDecel = 2.5f;        // m/s², slowing planned for coming to the hold: gentle, so it stops there
constexpr float kPickUp = 3.0f;           // m/s², speeding up assumed when timing a hammer

/// Horizontal unit direction, or zero.
Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    const float m = vec::Magnitude(v);
    return m > 1e-4f ? v / m : vec::kZero;
}

/// A line whose end comes back to its start is ridden round and round (the free-ride loop).
bool Loops(const fw::Path& line) {
    // Asked many times a step: the curve's ends are its first and last control points.
    if (line.closed()) return true;
    const std::vector<Vec3>& p = line.points();
    return p.empty() || vec::Distance(p.front(), p.back()) < 15.0f;
}

/// Distance along the line: wrapped onto a loop, as it stands on an open line. `loops` is
/// Loops(line), asked once by each search rather than at each of its points.
float Along(const fw::Path& line, float s, bool loops) {
    if (!loops || line.length() <= 0.0f) return s;
    return s - std::floor(s / line.length()) * line.length();
}

/// A point of the line, carried on straight past either end so an aim beyond the finish holds.
Vec3 PointAt(const fw::Path& line, float s, bool loops) {
    s = Along(line, s, loops);
    const float length = line.length();
    if (s > length) return line.PositionAt(length) + line.TangentAt(length) * (s - length);
    return line.PositionAt(std::max(s, 0.0f));
}
Vec3 PointAt(const fw::Path& line, float s) { return PointAt(line, s, Loops(line)); }

/// The pitch, radians, of a direction.
float Pitch(Vec3 t) {
    return std::atan2(t.y, std::sqrt(t.x * t.x + t.z * t.z));  // no overflow to guard against: hypot is slow
}

}  // namespace

void Autopilot::Awake() {
    if (attractMode) SetEnabled(true);
}

void Autopilot::OnEnable() {
    bike_ = GetComponent<BikeControl>();
    placed_ = false;
    stuckTime = 0.0f;
    recoverTime = 0.0f;
    detourTime_ = 0.0f;
    backingFor_ = 0.0f;
    if (attractMode && rideStartAt_ == -1.0f) rideStartAt_ = fw::Time::unscaledTime() + kAttractDelay;
}

void Autopilot::OnDisable() { Release(); }

void Autopilot::Release() {
    if (!bike_) return;
    bike_->accelFwd = 0.0f;
    bike_->accelBack = 0.0f;
    bike_->steerAmount = 0.0f;
    bike_->brake = false;
}

// Attract mode passes the start panel the way a player would: the countdown of a level, or the
// free ride's first time limit.
void Autopilot::Update() {
    if (rideStartAt_ < 0.0f || fw::Time::unscaledTime() < rideStartAt_) return;
    GameManager* manager = GameManager::instance.Get();
    if (!manager) return;
    rideStartAt_ = -2.0f;  // once
    if (manager->currentMode == 1)
        manager->CountTextCoroutine();
    else
        manager->StartGame(0);
}

fw::PathData* Autopilot::Line() {
    if (racingLine) return racingLine.Get();
    // Looked for now and then, not every step: the world may be built after the bicycle.
    if (fw::Time::time() < lookForLineAt_) return nullptr;
    lookForLineAt_ = fw::Time::time() + 0.5f;
    if (fw::GameObject* g = fw::FindObjectByPath("RacingLine"))
        if (auto* line = g->GetComponent<fw::PathData>()) racingLine = line;
    if (!racingLine && GameManager::instance && GameManager::instance->levelInfo) {
        const auto& paths = GameManager::instance->levelInfo->aiPaths;
        if (!paths.empty() && paths[0]) racingLine = paths[0];
    }
    return racingLine.Get();
}

float Autopilot::NearestOnLine(const fw::Path& line, Vec3 position) const {
    const bool loops = Loops(line);
    float best = progress, bestSq = vec::SqrMagnitude(PointAt(line, progress, loops) - position);
    for (float s = progress - kSearchBack; s <= progress + kSearchAhead; s += 0.5f) {
        if (!loops && (s < 0.0f || s > line.length())) continue;
        const float d = vec::SqrMagnitude(PointAt(line, s, loops) - position);
        if (d < bestSq) bestSq = d, best = s;
    }
    if (bestSq > kLost * kLost) return line.ClosestDistance(position);
    return Along(line, best, loops);
}

float Autopilot::AllowedSpeed(const fw::Path& line, float speedNow) const {
    const float horizon = std::min(speedNow * speedNow / (2.0f * brakeDecel) + 10.0f, 90.0f);
    float allowed = topSpeed;
    constexpr float kSpan = 2.5f;  // m either side over which a bend or a crest is measured
    const bool loops = Loops(line);
    for (float ahead = 0.0f; ahead <= horizon; ahead += 2.0f) {
        // No point is taken slower than kSlowest, so from here on none can ask for less than
        // this: the rest of the line cannot lower what is allowed (the same sums, so the same
        // answer as looking).
        if (brakeDecel >= 0.0f && std::sqrt(kSlowest * kSlowest + 2.0f * brakeDecel * ahead) >= allowed) break;
        const float s = progress + ahead;
        if (!loops && (s - kSpan < 0.0f || s + kSpan > line.length())) continue;
        float here = topSpeed;
        // The bend and the crest are both measured between the same two tangents.
        const Vec3 before = line.TangentAt(Along(line, s - kSpan, loops));
        const Vec3 after = line.TangentAt(Along(line, s + kSpan, loops));
        const Vec3 a = Flat(before), b = Flat(after);
        const float bend = std::acos(std::clamp(vec::Dot(a, b), -1.0f, 1.0f)) / (2.0f * kSpan);  // 1/m
        if (bend > 1e-4f) here = std::min(here, std::sqrt(cornerGrip / bend));
        const float crest = (Pitch(before) - Pitch(after)) / (2.0f * kSpan);  // 1/m, convex
        if (crest > 1e-4f) here = std::min(here, std::sqrt(crestGrip / crest));
        here = std::max(here, kSlowest);
        allowed = std::min(allowed, std::sqrt(here * here + 2.0f * brakeDecel * ahead));
    }
    return allowed;
}

float Autopilot::HammerSpeed(const fw::Path& line, float speedNow, float wanted) {
    waitingForHammer = false;
    const std::vector<SwingingHammer*>& all = SwingingHammer::All();
    if (all.empty()) return wanted;
    // Measured again whenever the line or the hammers change (a hammer gone leaves no stale entry).
    bool same = hammersFor_ == racingLine.Get() && hammers_.size() == all.size();
    for (size_t i = 0; same && i < all.size(); ++i) same = hammers_[i].hammer == all[i];
    if (!same) {
        hammersFor_ = racingLine.Get();
        hammers_.clear();
        for (const SwingingHammer* h : all) hammers_.push_back({h, line.ClosestDistance(h->transform().position())});
    }
    const bool loops = Loops(line);
    const float now = fw::Time::time();
    constexpr float kStep = 0.05f;  // s between the samples of a passage
    // Rides the line from here at `v` (reached at kPickUp or brakeDecel) until past the swing
    // at `at`; false if the head is in the way at any moment on the way through.
    auto clear = [&](const SwingingHammer& h, float at, float v) {
        float s = progress, speed = std::max(speedNow, 0.0f);
        for (float t = 0.0f; t < 12.0f && s < at + kHammerZone; t += kStep) {
            if (s > at - kHammerZone && h.Sweeps(PointAt(line, s, loops), kHammerRadius, kHammerHeight, now + t))
                return false;
            speed = speed < v ? std::min(v, speed + kPickUp * kStep) : std::max(v, speed - brakeDecel * kStep);
            s += std::max(speed, 0.3f) * kStep;
        }
        return true;
    };
    float allowed = wanted;
    for (const HammerOnLine& h : hammers_) {
        const float ahead = h.at - progress;
        if (ahead < -kHammerZone || ahead > kHammerLookAhead) continue;
        float v = allowed;
        while (v > 1.5f && !clear(*h.hammer, h.at, v)) v *= 0.85f;
        if (v > 1.5f) {
            allowed = v;
            continue;
        }
        // Already under the swing, the only way out is on.
        if (ahead < kHammerCommit) continue;
        // No speed gets through: stop short of the swing, and go when one does.
        waitingForHammer = true;
        return std::min(allowed, std::sqrt(2.0f * kHoldDecel * std::max(ahead - kHammerHold, 0.0f)));
    }
    return allowed;
}

float Autopilot::SteerToward(Vec3 aim, float speedNow) const {
    const fw::Transform& t = transform();
    const Vec3 to = aim - t.position();
    const float side = vec::Dot(to, Flat(t.right()));
    const float along = vec::Dot(to, Flat(t.forward()));
    const float maxSteer = bike_ && !bike_->wheels.empty() ? bike_->wheels[0].maxSteer : 30.0f;
    const float lock = BikeControl::SteerAngle(1.0f, maxSteer, speedNow * 2.7f);
    if (lock <= 0.0f) return 0.0f;
    if (along <= 0.0f) return side < 0.0f ? -1.0f : 1.0f;  // behind: full lock round to it
    const float distSq = std::max(side * side + along * along, 1e-4f);
    const float wanted = std::atan(kWheelbase * 2.0f * side / distSq) * fw::mathf::kRad2Deg;
    return std::clamp(steerGain * wanted / lock, -1.0f, 1.0f);
}

void Autopilot::FixedUpdate() {
    if (!bike_) bike_ = GetComponent<BikeControl>();
    fw::Rigidbody* body = bike_ ? bike_->myRigidbody.Get() : nullptr;
    const fw::PathData* data = Line();
    if (!body || !data || data->length() <= 0.0f) {
        Release();
        return;
    }
    // The curve once per step: asking the component each time would check its points each time.
    const fw::Path* line = &data->path();
    const float dt = fw::Time::deltaTime();
    const Vec3 position = transform().position();
    if (!placed_ || vec::Distance(position, lastPosition_) > kTeleport) {
        progress = line->ClosestDistance(position);
        placed_ = true;
        stuckTime = 0.0f;
        headwayFrom_ = progress;
    } else {
        progress = NearestOnLine(*line, position);
    }
    lastPosition_ = position;
    {
        Vec3 off = PointAt(*line, progress) - position;
        off.y = 0.0f;
        lineOffset = vec::Magnitude(off);
    }

    const Vec3 velocity = body->velocity();
    const float speedNow = vec::Dot(velocity, Flat(transform().forward()));
    // Off the line, aim further on so the bicycle comes back at a slant instead of overshooting.
    const float aimDistance = lookAhead + lookAheadTime * std::max(speedNow, 0.0f) + 0.3f * lineOffset;
    const Vec3 aim = PointAt(*line, progress + aimDistance);
    float steer = SteerToward(aim, std::fabs(speedNow));

    // Facing well away from the line: turn round slowly before riding on.
    const float offAngle = vec::Angle(Flat(transform().forward()), Flat(aim - position));
    targetSpeed = AllowedSpeed(*line, std::max(speedNow, 0.0f));
    if (offAngle > 60.0f) targetSpeed = std::min(targetSpeed, 4.0f);
    if (lineOffset > 2.0f) targetSpeed = std::min(targetSpeed, std::max(6.0f, 14.0f - 2.0f * lineOffset));
    // The ball is built with the world, so once there is a line to follow it is there too.
    if (!ballSought_) {
        ballSought_ = true;
        dribble_.Find();
    }
    if (dribble_.HasBall()) {
        const BallDribble::Plan plan = dribble_.Next(*line, position, transform().forward());
        steer = SteerToward(plan.aim, std::fabs(speedNow));
        targetSpeed = std::min(plan.speed, topSpeed);
    }
    waitingForHammer = false;
    if (timeHammers) targetSpeed = HammerSpeed(*line, speedNow, targetSpeed);

    // No headway while pedalling: back off with the bars turned the other way, then aim again.
    const bool riding = bike_->activeControl && !bike_->crash;
    if (riding && recoverTime <= 0.0f) {
        if (progress - headwayFrom_ > 1.5f || speedNow > 1.5f || waitingForHammer) {
            stuckTime = 0.0f;
            headwayFrom_ = progress;
        } else if ((stuckTime += dt) > kStuckAfter) {
            stuckTime = 0.0f;
            recoverTime = kBackOff;
            ++recoveries;
        }
    }
    // Backing off with the bars turned swings the nose to one side (each time the other side);
    // riding on, it keeps turning that way a little so a wall in the way is gone round.
    const float side = (recoveries % 2) ? 1.0f : -1.0f;
    // The clocks of both only run while the front wheel is down: one reared up against a wall
    // steers nothing until it drops.
    const bool steering = bike_->wheels.size() == 2 && bike_->wheels[0].collider &&
                          bike_->wheels[0].collider->isGrounded();
    if (recoverTime > 0.0f) {
        if (steering) recoverTime -= dt;
        backingFor_ += dt;
        bike_->accelFwd = 0.0f;
        bike_->accelBack = speedNow < -kBackOffSpeed ? 0.0f : -1.0f;  // back a little, not far
        bike_->brake = false;
        bike_->steerAmount = side;
        if (recoverTime <= 0.0f || backingFor_ > 4.0f * kBackOff) {
            recoverTime = 0.0f;
            backingFor_ = 0.0f;
            headwayFrom_ = progress;
            detourTime_ = kDetour;
        }
        return;
    }
    if (detourTime_ > 0.0f) {
        if (steering || speedNow > 1.0f) detourTime_ -= dt;
        bike_->steerAmount = -side;
        bike_->accelBack = 0.0f;
        bike_->brake = false;
        bike_->accelFwd = 0.03f;
        return;
    }

    bike_->steerAmount = steer;
    bike_->accelBack = 0.0f;
    const float excess = speedNow - targetSpeed;
    if (waitingForHammer && targetSpeed < 1.0f) {  // at the hold: stand, no creeping on
        bike_->accelFwd = 0.0f;
        bike_->brake = true;
    } else if (excess > 3.0f && speedNow > 4.0f) {  // well over: both wheels
        bike_->accelFwd = 0.0f;
        bike_->accelBack = -1.0f;
        bike_->brake = false;
    } else if (excess > 1.0f) {  // the back wheel only, without a skid
        bike_->accelFwd = 0.0f;
        bike_->brake = true;
    } else {
        // The pedal asks for a wheel speed: ask for the target's, and the drive holds it there
        // without the coasting brake that letting go would put on.
        const float rpm = targetSpeed * 60.0f / (2.0f * fw::mathf::kPi * kWheelRadius);
        bike_->accelFwd = std::clamp(rpm / kRpmPerInput * 1.05f, 0.02f, 1.0f);
        bike_->brake = false;
    }
}
