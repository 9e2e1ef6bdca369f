#include "ride/BallDribble.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector.h"
#include "platform/paths/Path.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "riders/SoccerBall.h"

namespace {

using fw::Vec3;
namespace vec = fw::vec;

constexpr float kHeadingAhead = 7.0f;   // m along the line past the ball: where it is sent
constexpr float kStandOff = 1.9f;       // m behind the ball's back, where the run-up starts
constexpr float kWide = 2.6f;           // m beside the ball, going round it
constexpr float kLinedUp = 0.6f;        // m off the heading: close enough to strike it square
constexpr float kLead = 1.6f;           // m of run-up behind the ball per m off its heading
constexpr float kMaxLead = 6.0f;        // m, the longest run-up
constexpr float kTurnCircle = 4.0f;     // m: an aim closer than this and well to the side cannot be reached
constexpr float kTurnRoom = 3.0f;       // m more run-up per unit of heading the bicycle faces off
constexpr float kStrikeSpeed = 6.5f;    // m/s into the ball, and on behind it as it rolls
constexpr float kChaseSpeed = 9.0f;     // m/s, catching up with a ball that rolled away
constexpr float kTurnSpeed = 3.5f;      // m/s, coming round it
constexpr float kTightSpeed = 2.0f;     // m/s, turning hard round a point close by
constexpr float kSearch = 12.0f;        // m of line either side of the last point searched
constexpr float kFacing = 0.8f;         // cosine: facing the heading within about 37 degrees

Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    const float m = vec::Magnitude(v);
    return m > 1e-4f ? v / m : Vec3(0, 0, 1);
}

/// The line's point `s` m along, carried straight on past its end (into the back of the net).
Vec3 LinePoint(const fw::Path& line, float s) {
    const float length = line.length();
    if (s > length) return line.PositionAt(length) + line.TangentAt(length) * (s - length);
    return line.PositionAt(std::max(s, 0.0f));
}

}  // namespace

bool BallDribble::HasBall() const { return static_cast<bool>(ball_); }

bool BallDribble::Find() {
    if (ball_) return true;
    SoccerBall* b = fw::FindObjectOfType<SoccerBall>();
    fw::Rigidbody* body = b ? b->GetComponent<fw::Rigidbody>() : nullptr;
    if (!body) return false;
    ball_ = body;
    if (auto* sphere = b->GetComponent<fw::SphereCollider>()) radius_ = sphere->radius;
    placed_ = false;
    return true;
}

BallDribble::Plan BallDribble::Next(const fw::Path& line, Vec3 position, Vec3 forward) {
    Plan plan;
    const Vec3 ball = ball_->transform().position();
    // Where along the line the ball is: near where it was, unless it has gone far from there.
    if (!placed_) {
        ballProgress_ = line.ClosestDistance(ball);
        placed_ = true;
    } else {
        float best = ballProgress_, bestSq = vec::SqrMagnitude(LinePoint(line, best) - ball);
        for (float s = ballProgress_ - kSearch; s <= ballProgress_ + kSearch; s += 0.5f) {
            if (s < 0.0f || s > line.length()) continue;
            const float d = vec::SqrMagnitude(LinePoint(line, s) - ball);
            if (d < bestSq) bestSq = d, best = s;
        }
        ballProgress_ = bestSq > kSearch * kSearch ? line.ClosestDistance(ball) : best;
    }
    Vec3 heading = Flat(LinePoint(line, ballProgress_ + kHeadingAhead) - ball);
    // A ball against a wall cannot be struck from inside it, nor driven on into a wall just
    // ahead of it: sent along the wall instead, it slides clear to where it can be played again.
    fw::QueryFilter solids;
    solids.staticOnly = true;
    const auto alongWall = [&](Vec3 direction, float reach) {
        fw::RaycastHit wall;
        if (!fw::Physics::Raycast(ball, direction, reach, wall, solids)) return;
        Vec3 n = wall.normal;
        n.y = 0.0f;
        if (vec::Magnitude(n) < 0.1f) return;
        n = vec::Normalized(n);
        const Vec3 slide = heading - n * vec::Dot(heading, n);
        if (vec::Magnitude(slide) > 0.2f) heading = Flat(slide);
    };
    alongWall(-heading, radius_ + kStandOff + 1.0f);
    alongWall(heading, radius_ + 0.4f);
    Vec3 rel = position - ball;
    rel.y = 0.0f;
    const float along = vec::Dot(rel, heading);             // below 0: behind the ball
    const Vec3 beside = rel - heading * along;
    const float off = vec::Magnitude(beside);                // m off the ball's heading
    const float back = -along - radius_;                     // m from the ball's back
    const bool lined = along < 0.0f && off < kLinedUp && vec::Dot(Flat(forward), heading) > kFacing;
    if (lined) {
        // Behind it on its heading: through the middle of it, and on behind it as it rolls.
        plan.aim = ball + heading * 3.0f;
        plan.speed = back > 6.0f ? kChaseSpeed : kStrikeSpeed;
    } else if (along > -0.5f * radius_) {
        // Level with it or past it: out to its side on the side already taken, then round
        // behind it, never across it.
        Vec3 side = off > 1e-3f ? beside / off : Vec3(heading.z, 0, -heading.x);
        const auto blocked = [&](Vec3 d) {
            fw::RaycastHit hit;
            return fw::Physics::Raycast(ball, d, radius_ + kWide + 0.6f, hit, solids);
        };
        plan.speed = kTurnSpeed;
        if (blocked(side)) {
            // Squeezed between the ball and a wall, with no room to turn back: on ahead, and
            // across in front of the ball to the open side once far enough on not to touch it.
            if (along > radius_ + 3.0f && !blocked(-side))
                side = -side;
            else
                side = Vec3(0.0f);
        }
        const float behind = along > -0.3f ? 0.0f : radius_ + kStandOff;
        plan.aim = vec::Magnitude(side) > 0.5f ? ball + side * (radius_ + kWide) - heading * behind
                                               : ball + heading * (radius_ + 7.0f);
    } else {
        // Behind it but off its heading: at a point on the heading behind it, the further back
        // the further the bicycle is off, so it curves in on to the heading and meets it square.
        // Facing away from the heading wants room to turn as well.
        const float facing = vec::Dot(Flat(forward), heading);
        plan.aim = ball - heading * std::min(kLead * off + kTurnRoom * (1.0f - facing), kMaxLead);
        plan.speed = std::clamp(0.6f * back, kTurnSpeed, kChaseSpeed);
    }
    // An aim well off to the side wants a tight turn: ridden fast the bicycle would circle it,
    // or run ever wider away from it.
    float turn = vec::Angle(Flat(forward), Flat(plan.aim - position));
    Vec3 to = plan.aim - position;
    to.y = 0.0f;
    if (!lined && vec::Magnitude(to) < kTurnCircle && turn > 60.0f) {
        // Inside the turning circle it could only be circled: a run-up from further back.
        plan.aim = ball - heading * (kMaxLead + kTurnCircle);
        turn = vec::Angle(Flat(forward), Flat(plan.aim - position));
    }
    if (turn > 60.0f)
        plan.speed = std::min(plan.speed, kTightSpeed);
    else if (turn > 25.0f)
        plan.speed = std::min(plan.speed, kTurnSpeed);
    plan.aim.y = ball.y;
    return plan;
}
