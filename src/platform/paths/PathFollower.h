#pragma once
// PathFollower: moves its object along a PathData at `speed`, facing along the path (yaw only)
// and standing on the ground under the path point: the nearest static collider within
// `groundProbe` above or below it (never a rigid body, so it does not climb onto another
// rider), or the path's own height where there is none.
//
// It moves in FixedUpdate, by the fixed step: the same distance for the same game time at any
// frame rate, still while the time scale is 0, and in step with the physics, so a Rigidbody on
// the object (make it kinematic) is moved with MovePosition/MoveRotation and its triggers fire.
//
// Speed: 0 stands still on the path; below 0 runs back along it, still facing forwards, the
// way a rider rolls backwards. An open path stops its follower at either end (it moves again
// once the speed points back into the path); a closed path loops in both directions.
//
// While paused, or before it is started, it leaves the object alone, so other code may move
// it; Resume puts the object back on the path where it paused and carries on from there.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace fw {

class Path;
class PathData;
class Rigidbody;

class PathFollower : public Behaviour {
    FW_COMPONENT(PathFollower, Behaviour)

    Ref<PathData> path;              ///< the path to follow
    float speed = 0.0f;              ///< m/s along the path; see above for 0 and below
    float distanceTravelled = 0.0f;  ///< m along the path from its start
    bool snapToGround = true;        ///< stand on the surface under the path point
    float groundProbe = 3.0f;        ///< m above and below the path point searched for ground

    /// The speed it had when it was last started, m/s; later speed changes leave it.
    float baseSpeed() const { return baseSpeed_; }
    bool isFollowing() const { return following_; }
    bool isPaused() const { return paused_; }
    /// On the last point of an open path.
    bool atEnd() const;

    /// Starts from the beginning of the path, the base speed taken from `speed`.
    void StartFollowing();
    /// Likewise from the path point nearest the object.
    void StartFollowingFromClosest();
    /// Until Resume; nothing else ends it.
    void Pause();
    void Resume();
    void ChangeSpeed(float newSpeed);

    /// One move by `dt` seconds; FixedUpdate calls it with the fixed step.
    void Advance(float dt);
    void FixedUpdate() override;

private:
    void BeginAt(float distance);
    /// `jump`: a teleport (start, resume), not a move a kinematic body would push things with.
    void Place(const Path& p, bool jump);
    /// The height of the ground at `point`, or the point's own height without any.
    float GroundHeight(Vec3 point) const;

    float baseSpeed_ = 0.0f;
    bool following_ = false;
    bool paused_ = false;
    bool jumpNext_ = false;
};

}  // namespace fw
