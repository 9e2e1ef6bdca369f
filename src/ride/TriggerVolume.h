#pragma once
// A tagged trigger volume of a world, as its level file gives it: the shape, the tag the ride's
// trigger handlers compare, and the extra data a few tags carry.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/math/Types.h"
#include "ride/Pose.h"

enum class VolumeShape : int32_t {
    box = 0,     ///< `size` around `center`, turned by `rotation`
    sphere = 1,  ///< `radius` around `center`
};

struct TriggerVolume {
    FW_RECORD(TriggerVolume)
    std::string id;                      ///< the object's name; empty: the builder names it
    std::string tag;                     ///< "CheckPoint", "EndPoint", "Water", "Coin", "Gift", "Dancing", "Fall", "SpeedInc", "SpeedDec", "CPPosition" or "Tutorial"
    VolumeShape shape = VolumeShape::box;  ///< box or sphere
    fw::Vec3 center{0.0f};               ///< m, world
    fw::Vec3 size{1.0f};                 ///< m, full extents of a box
    fw::Vec3 rotation{0.0f};             ///< degrees, Euler angles of a box
    float radius = 0.5f;                 ///< m, of a sphere
    Pose targetPos;                      ///< "CheckPoint": the respawn pose its CheckpointTrigger saves
    int chainIndex = -1;                 ///< "CPPosition": place in the lap's chain, from 0; -1 for other tags
    int nextTrigger = -1;                ///< "CPPosition": index in the world's triggers of the next one (the last leads to the first)
    float surfaceBelowTop = 0.15f;       ///< "Water": m from the volume's top down to the water's surface
};

/// Path speed change of a "SpeedInc" (+) or "SpeedDec" (−) zone for a rival riding through it.
inline constexpr float kSpeedZoneChange = 2.0f;  ///< m/s
