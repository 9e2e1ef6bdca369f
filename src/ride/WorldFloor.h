#pragma once
// WorldFloor: the floor under a world. Whatever of the player's falls below it (any body on an
// object tagged `playerTag` or under one) puts that player back at the respawn point, upright
// and standing still, with one line in the log. The ride controller moves the respawn point as
// checkpoints are passed, either by pointing `respawnPoint` at a checkpoint's target or through
// SetRespawnPoint, and hears of each respawn through `onRespawn`.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {
class GameObject;
class Transform;
}  // namespace fw

class WorldFloor : public fw::Behaviour {
    FW_COMPONENT(WorldFloor, fw::Behaviour)

    float floorHeight = -10.0f;           ///< m, world y; below the lowest ground of the world
    std::string playerTag = "Player";     ///< whose bodies are watched
    fw::Ref<fw::Transform> respawnPoint;  ///< when set, its position and heading are the respawn pose
    fw::Vec3 respawnPosition{0.0f};       ///< m, world; the respawn position while respawnPoint is empty
    float respawnHeading = 0.0f;          ///< degrees about the vertical, 0 facing +z; likewise
    int respawns = 0;                     ///< players put back so far
    /// Told after a player was put back, for whoever keeps the ride (not a field scripts see).
    std::function<void(fw::GameObject& player)> onRespawn;

    void FixedUpdate() override;

    /// A new respawn pose; `respawnPoint` is let go.
    void SetRespawnPoint(fw::Vec3 position, float heading);
    /// Puts `player` (an object tagged `playerTag`) back at the respawn point now.
    void Respawn(fw::GameObject* player);

private:
    fw::Vec3 RespawnPosition() const;
    float RespawnHeading() const;
    bool warnedUnderFloor_ = false;  // the respawn point itself is under the floor: said once
};
