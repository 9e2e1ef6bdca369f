#pragma once
// AutoDrive: a list of points kept on an object for authoring; nothing reads it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

class AutoDrive : public fw::Behaviour {
    FW_COMPONENT(AutoDrive, fw::Behaviour)

    std::vector<fw::Vec3> Points;  ///< m, world points; created empty
};
