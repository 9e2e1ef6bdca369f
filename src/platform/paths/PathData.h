#pragma once
// PathData: an authored path on a scene object, for a level builder or loader to fill in.
// The curve is rebuilt on first use after its points or closed flag change.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/paths/Path.h"

namespace fw {

class PathData : public Component {
    FW_COMPONENT(PathData, Component)

    std::vector<Vec3> points;  ///< control points, world space, m
    bool closed = false;       ///< joins the last point back to the first; followers loop on it

    const Path& path() const;
    float length() const { return path().length(); }
    Vec3 PositionAt(float distance) const { return path().PositionAt(distance); }
    Vec3 TangentAt(float distance) const { return path().TangentAt(distance); }
    float ClosestDistance(Vec3 point) const { return path().ClosestDistance(point); }
    Vec3 ClosestPoint(Vec3 point) const { return path().ClosestPoint(point); }

private:
    mutable Path path_;
    mutable std::vector<Vec3> builtPoints_;
    mutable bool builtClosed_ = false;
    mutable bool built_ = false;
};

}  // namespace fw
