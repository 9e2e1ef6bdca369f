/*
 * Exposes an authored path's fields and distance queries to the registry, and samples the curve
 * only when a query finds it stale.
 */
#include "platform/paths/PathData.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(PathData) {
    d.Property("points", [](const PathData& p) { return p.points; },
               [](PathData& p, std::vector<Vec3> v) { p.points = std::move(v), p.MarkChanged(); });
    d.Field("closed", &PathData::closed);
    d.Property("length", [](const PathData& p) { return p.length(); }, nullptr);
    d.Op("PositionAt", &PathData::PositionAt);
    d.Op("TangentAt", &PathData::TangentAt);
    d.Op("ClosestDistance", &PathData::ClosestDistance);
    d.Op("ClosestPoint", &PathData::ClosestPoint);
}

// The reference points into this component: a rebuild replaces the curve behind it, so ask again
// after a change.
const Path& PathData::path() const {
    if (!built_ || closed != builtClosed_ || points.size() != builtCount_) {
        path_ = Path(points, closed);
        builtCount_ = points.size();
        builtClosed_ = closed;
        built_ = true;
    }
    return path_;
}

}  // namespace fw
