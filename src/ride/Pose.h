#pragma once
// A pose as a designer places it in a level file: where an object stands and how it is turned.
#include "platform/core/TypeInfo.h"
#include "platform/math/Types.h"

struct Pose {
    FW_RECORD(Pose)
    fw::Vec3 position{0.0f};  ///< m, world
    fw::Vec3 rotation{0.0f};  ///< degrees, Euler angles (z, then x, then y)
};
