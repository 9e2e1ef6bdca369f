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

namespace {
// Probes that meet the follower's own colliders look on past them, this many times.
constexpr int kMaxOwnHits = 4;
constexpr float kPastOwnSurface = 0.05f;  // m, beyond the physics' collision margin
}  // namespace

bool PathFollower::atEnd() const {
    const PathData* p = path.Get();
    return p && !p->closed && p->length() > 0.0f && distanceTravelled >= p->length();
}

void PathFollower::StartFollowing() {
    distanceTravelled = 0.0f;
    baseSpeed_ = speed;
    following_ = true;
    paused_ = false;
    jumpNext_ = false;
    if (!path) log::Warning("{}: path follower started without a path", gameObject().Path());
    Place(true);
}

void PathFollower::StartFollowingFromClosest() {
    distanceTravelled = path ? path->ClosestDistance(transform().position()) : 0.0f;
    baseSpeed_ = speed;
    following_ = true;
    paused_ = false;
    jumpNext_ = false;
    if (!path) log::Warning("{}: path follower started without a path", gameObject().Path());
    Place(true);
}

void PathFollower::Pause() { paused_ = true; }

void PathFollower::Resume() {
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
    const float step = std::isfinite(speed) ? speed * dt : 0.0f;
    distanceTravelled = p.Wrap(distanceTravelled + step);
    Place(jumpNext_);
    jumpNext_ = false;
}

void PathFollower::Place(bool jump) {
    const PathData* data = path.Get();
    if (!data || !data->path().valid()) return;
    const Path& p = data->path();
    distanceTravelled = p.Wrap(distanceTravelled);
    Vec3 position = p.PositionAt(distanceTravelled);
    if (snapToGround) position.y = GroundHeight(position);
    Vec3 flat = p.TangentAt(distanceTravelled);
    flat.y = 0.0f;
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
    const float reach = std::max(groundProbe, 0.0f);
    QueryFilter filter;
    filter.ignoreBody = GetComponent<Rigidbody>();
    Vec3 origin = point + Vec3(0, reach, 0);
    float left = 2.0f * reach;
    for (int tries = 0; tries <= kMaxOwnHits && left > 0.0f; ++tries) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, Vec3(0, -1, 0), left, hit, filter)) break;
        const Transform& own = transform();
        const Transform& other = hit.collider->transform();
        if (!other.IsChildOf(own)) return hit.point.y;
        // Our own collider (one without a body of its own): look on from under its surface,
        // past the margin within which a ray starting inside a shape still hits it.
        const float skip = hit.distance + kPastOwnSurface;
        origin.y -= skip;
        left -= skip;
    }
    return point.y;
}

}  // namespace fw
