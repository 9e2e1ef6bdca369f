/*
 * Moves an object along a curve by keeping one number, the distance travelled, and deriving the
 * pose from it. Starting resets the state in BeginAt and teleports the object to its place. After
 * that each fixed step runs Advance, which adds speed times time, wraps or clamps the sum and
 * hands over to Place. Place works out position, ground height and heading, then moves the
 * Rigidbody or writes the Transform.
 */
#include "platform/paths/PathFollower.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/paths/PathData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fw {

FW_REFLECT(PathFollower) {
    d.Field("path", &PathFollower::path);
    d.Field("speed", &PathFollower::speed);
    d.Field("distanceTravelled", &PathFollower::distanceTravelled);
    d.Field("snapToGround", &PathFollower::snapToGround);
    d.Field("groundProbe", &PathFollower::groundProbe);
    d.Property("baseSpeed", [](const PathFollower& f) { return f.baseSpeed(); }, nullptr);
    d.Property("isFollowing", [](const PathFollower& f) { return f.isFollowing(); }, nullptr);
    d.Property("isPaused", [](const PathFollower& f) { return f.isPaused(); }, nullptr);
    d.Property("atEnd", [](const PathFollower& f) { return f.atEnd(); }, nullptr);
    d.Op("StartFollowing", &PathFollower::StartFollowing);
    d.Op("StartFollowingFromClosest", &PathFollower::StartFollowingFromClosest);
    d.Op("Pause", &PathFollower::Pause);
    d.Op("Resume", &PathFollower::Resume);
    d.Op("ChangeSpeed", &PathFollower::ChangeSpeed);
}

// Only the far end counts: a follower stopped at 0 by a negative speed answers false, as does one
// on a path of no length.
bool PathFollower::atEnd() const {
    const PathData* p = path.Get();
    return p && !p->closed && p->length() > 0.0f && distanceTravelled >= p->length();
}

void PathFollower::StartFollowing() { BeginAt(0.0f); }

void PathFollower::StartFollowingFromClosest() {
    BeginAt(path ? path->ClosestDistance(transform().position()) : 0.0f);
}

void PathFollower::BeginAt(float distance) {
    distanceTravelled = distance;
    baseSpeed_ = speed;
    following_ = true;
    paused_ = false;
    jumpNext_ = false;
    // The state is already set here, so a follower started without a path moves off once one is
    // assigned.
    if (!path) {
        log::Warning("{}: path follower started without a path", gameObject().Path());
        return;
    }
    Place(path->path(), true);
}

void PathFollower::Pause() { paused_ = true; }

void PathFollower::Resume() {
    // A Resume without a Pause must not turn an ordinary move into a teleport.
    if (paused_) jumpNext_ = true;
    paused_ = false;
}

void PathFollower::ChangeSpeed(float newSpeed) {
    if (!std::isfinite(newSpeed)) {
        log::Error("{}: path follower speed {} refused: not finite", gameObject().Path(), newSpeed);
        return;
    }
    speed = newSpeed;
}

void PathFollower::FixedUpdate() { Advance(Time::deltaTime()); }

void PathFollower::Advance(float dt) {
    if (!following_ || paused_ || !path) return;
    const Path& p = path->path();
    if (!p.valid()) return;
    // A non-finite speed written straight to the field bypasses ChangeSpeed; it counts as standing
    // still, so it never enters the distance. At 5 m/s and a 0.02 s step this is 0.1 m.
    const float step = std::isfinite(speed) ? speed * dt : 0.0f;
    distanceTravelled = p.Wrap(distanceTravelled + step);
    Place(p, jumpNext_);
    jumpNext_ = false;
}

void PathFollower::Place(const Path& p, bool jump) {
    if (!p.valid()) return;
    distanceTravelled = p.Wrap(distanceTravelled);
    Vec3 position = p.PositionAt(distanceTravelled);
    if (snapToGround) position.y = GroundHeight(position);
    Vec3 flat = p.TangentAt(distanceTravelled);
    flat.y = 0.0f;
    // A vertical tangent leaves no heading once flattened, so the object keeps the rotation it
    // has.
    const Quat rotation = glm::dot(flat, flat) > 1e-8f ? LookRotation(flat) : transform().rotation();
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!jump && body && body->isActiveAndEnabled()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        transform().SetPositionAndRotation(position, rotation);
    }
}

float PathFollower::GroundHeight(Vec3 point) const {
    // Ground is what does not move: a body under the path (another rider, the player's
    // bicycle) is not something to climb onto, nor are our own colliders.
    QueryFilter filter;
    filter.staticOnly = true;
    filter.ignoreUnder = &transform();
    // A probe of 3 casts from 3 m above the point to 3 m below it; a negative one counts as 0.
    const float reach = std::max(groundProbe, 0.0f);
    RaycastHit hit;
    if (Physics::Raycast(point + Vec3(0, reach, 0), Vec3(0, -1, 0), 2.0f * reach, hit, filter)) return hit.point.y;
    return point.y;
}

}  // namespace fw
