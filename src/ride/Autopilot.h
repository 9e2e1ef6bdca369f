#pragma once
// Autopilot: rides the bicycle on its object along a racing line, only through the inputs the
// on-screen controls write (accelFwd, accelBack, steerAmount, brake), never by moving the body.
//
// Steering is pure pursuit: aim at a point a speed-dependent distance ahead on the line and turn
// the handlebar to the arc that reaches it. Speed comes from the line ahead: each point allows
// the speed at which its bend (sideways) or its crest (lift-off) can be taken, and the bicycle
// brakes early enough to be at that speed when it gets there. When it makes no headway while
// pedalling, or faces away from the line, it backs off a little and aims again; it never stops.
//
// On a level with a ball the line is where the ball is to go: the autopilot plays the ball along
// it and into the goal (BallDribble) instead of riding it.
// Swinging hammers on the line ahead are timed: of the speeds up to the line's, it takes the
// fastest at which the head is clear of the line while the bicycle passes under it; when none
// is, it stops short of the swing and waits there for one.
//
// The line: `racingLine` when set; else the world's child "RacingLine"; else the ride's first
// rival path (GameManager's level). A line that ends where it began is ridden round and round.
// It is built disabled on the bicycle; the command line's attract mode (`attractMode`) switches
// it on for the ridden bicycle and starts the ride too.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/paths/PathData.h"
#include "ride/BallDribble.h"

#include <vector>

class BikeControl;
class SwingingHammer;
namespace fw {
class Path;
}

class Autopilot : public fw::Behaviour {
    FW_COMPONENT(Autopilot, fw::Behaviour)

    /// Set once from the command line: every bicycle built with an autopilot rides itself, and
    /// the ride's start panel is passed by itself a second after the ride is set up.
    static bool attractMode;

    fw::Ref<fw::PathData> racingLine;  ///< object link: the line ridden; empty: found as above
    float lookAhead = 3.0f;            ///< m, pure-pursuit aim distance at rest
    float lookAheadTime = 0.15f;       ///< s: the aim distance grows by this much travel
    float topSpeed = 17.0f;            ///< m/s, never asked for more
    float cornerGrip = 5.0f;           ///< m/s², sideways acceleration a bend is taken at
    float crestGrip = 7.0f;            ///< m/s², downward acceleration over a crest before the wheels lift
    float brakeDecel = 5.0f;           ///< m/s², slowing assumed when braking ahead of a bend
    float steerGain = 3.0f;            ///< times the arc's wheel angle: the tyres slip, so the bicycle turns less than its wheel points
    float progress = 0.0f;             ///< m along the line, of the line point nearest the bicycle
    float targetSpeed = 0.0f;          ///< m/s, what the line allows here
    float lineOffset = 0.0f;           ///< m, level distance of the bicycle from its line
    float stuckTime = 0.0f;            ///< s pedalling without headway
    float recoverTime = 0.0f;          ///< s of backing off still to go
    int recoveries = 0;                ///< times it has backed off this ride
    bool timeHammers = true;           ///< times the swinging hammers ahead; off: rides on regardless
    bool waitingForHammer = false;     ///< holding short of a hammer's swing this step

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    /// The speed (m/s) the line allows `ahead` m on from `progress`, braking included.
    float AllowedSpeed(const fw::Path& line, float speedNow) const;
    /// The speed (m/s) at which the next hammers on the line are passed clear of their heads,
    /// at most `wanted`; when none is, the speed that stops the bicycle short of the swing, with
    /// `waitingForHammer` set.
    float HammerSpeed(const fw::Path& line, float speedNow, float wanted);
    /// Handlebar input, -1 (left) to 1, that puts the bicycle on the arc through `aim`.
    float SteerToward(fw::Vec3 aim, float speedNow) const;

private:
    fw::PathData* Line();
    float NearestOnLine(const fw::Path& line, fw::Vec3 position) const;
    void Release();

    BikeControl* bike_ = nullptr;
    fw::Vec3 lastPosition_{0.0f};
    bool placed_ = false;        // progress has been found once
    float lookForLineAt_ = 0.0f; // s, game time of the next search for a line
    float rideStartAt_ = -1.0f;  // s, when attract mode passes the start panel; below 0: done
    float headwayFrom_ = 0.0f;   // m of progress when the stuck timer last restarted
    float backingFor_ = 0.0f;    // s spent backing off this time
    float detourTime_ = 0.0f;    // s left aiming off to one side after backing off
    BallDribble dribble_;        // the world's ball, when it has one
    bool ballSought_ = false;    // the world has been looked over for a ball
    struct HammerOnLine {
        const SwingingHammer* hammer;
        float at;  // m along the line where it crosses the swing
    };
    std::vector<HammerOnLine> hammers_;
    const fw::PathData* hammersFor_ = nullptr;  // the line hammers_ was measured on
};
