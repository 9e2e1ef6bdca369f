#include "ride/WorldFloor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

FW_REFLECT(WorldFloor) {
    d.Field("floorHeight", &WorldFloor::floorHeight);
    d.Field("playerTag", &WorldFloor::playerTag);
    d.Field("respawnPoint", &WorldFloor::respawnPoint);
    d.Field("respawnPosition", &WorldFloor::respawnPosition);
    d.Field("respawnHeading", &WorldFloor::respawnHeading);
    d.Field("respawns", &WorldFloor::respawns);
    d.Op("SetRespawnPoint", &WorldFloor::SetRespawnPoint);
    d.Op("Respawn", &WorldFloor::Respawn);
}

namespace {

/// The outermost object at or above `go` carrying `tag`, or null.
fw::GameObject* TaggedOwner(fw::GameObject& go, const std::string& tag) {
    fw::GameObject* owner = nullptr;
    for (fw::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().CompareTag(tag)) owner = &t->gameObject();
    return owner;
}

// A body the physics has lost to infinity or NaN is as gone as one that fell.
bool Below(fw::Vec3 p, float floor) {
    return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || p.y < floor;
}

}  // namespace

fw::Vec3 WorldFloor::RespawnPosition() const {
    return respawnPoint ? respawnPoint->position() : respawnPosition;
}

// Only the heading of a marker counts: the bicycle is always put down upright.
float WorldFloor::RespawnHeading() const {
    if (!respawnPoint) return respawnHeading;
    const fw::Vec3 f = respawnPoint->forward();
    return std::atan2(f.x, f.z) * fw::mathf::kRad2Deg;
}

void WorldFloor::SetRespawnPoint(fw::Vec3 position, float heading) {
    respawnPoint.Reset();
    respawnPosition = position;
    respawnHeading = heading;
}

void WorldFloor::FixedUpdate() {
    if (Below(RespawnPosition(), floorHeight)) {
        if (!warnedUnderFloor_)
            fw::log::Warning("the respawn point is under the world's floor ({} m): nothing is put back", floorHeight);
        warnedUnderFloor_ = true;
        return;
    }
    warnedUnderFloor_ = false;

    std::vector<fw::GameObject*> fallen;
    for (fw::Rigidbody* body : fw::Physics::Bodies()) {
        if (!Below(body->transform().position(), floorHeight)) continue;
        fw::GameObject* owner = TaggedOwner(body->gameObject(), playerTag);
        if (owner && std::find(fallen.begin(), fallen.end(), owner) == fallen.end()) fallen.push_back(owner);
    }
    for (fw::GameObject* player : fallen) {
        const fw::Vec3 p = player->transform().position();
        const fw::Vec3 to = RespawnPosition();
        fw::log::Info("{} fell below the world's floor at ({:.1f}, {:.1f}, {:.1f}): back at the respawn point "
                      "({:.1f}, {:.1f}, {:.1f})",
                      player->name(), p.x, p.y, p.z, to.x, to.y, to.z);
        Respawn(player);
    }
}

void WorldFloor::Respawn(fw::GameObject* player) {
    if (!player) return;
    player->transform().SetPosition(RespawnPosition());
    player->transform().SetRotation(fw::Euler(0.0f, RespawnHeading(), 0.0f));
    // Every body comes to rest where the Transforms now put it. The moves stand in for any a
    // controller queued from the old pose (the bicycle turns itself upright by one each frame),
    // which would otherwise take the body back to the old heading.
    for (fw::Rigidbody* body : player->GetComponentsInChildren<fw::Rigidbody>(true)) {
        body->SetVelocity(fw::Vec3(0.0f));
        body->SetAngularVelocity(fw::Vec3(0.0f));
        body->MovePosition(body->transform().position());
        body->MoveRotation(body->transform().rotation());
    }
    for (fw::WheelCollider* wheel : player->GetComponentsInChildren<fw::WheelCollider>(true)) wheel->ResetMotion();
    ++respawns;
    if (onRespawn) onRespawn(*player);
}
