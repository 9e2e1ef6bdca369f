#pragma once
// PathData: an authored path on a scene object, for a level builder or loader to fill in.
// The curve is built on first use. Followers ask it hundreds of times a step, so it is not
// compared point by point each time: writes through the registry (scenarios) mark it stale,
// as does a change of the number of points or of `closed`; code that edits points in place
// after the path was used calls MarkChanged().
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
    /// The curve is rebuilt from `points` and `closed` on its next use.
    void MarkChanged() { built_ = false; }
    float length() const { return path().length(); }
    Vec3 PositionAt(float distance) const { return path().PositionAt(distance); }
    Vec3 TangentAt(float distance) const { return path().TangentAt(distance); }
    float ClosestDistance(Vec3 point) const { return path().ClosestDistance(point); }
    Vec3 ClosestPoint(Vec3 point) const { return path().ClosestPoint(point); }

private:
    mutable Path path_;
    mutable size_t builtCount_ = 0;
    mutable bool builtClosed_ = false;
    mutable bool built_ = false;
};

}  // namespace fw
