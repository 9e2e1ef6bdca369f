#include "platform/paths/PathData.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(PathData) {
    d.Field("points", &PathData::points);
    d.Field("closed", &PathData::closed);
    d.Property("length", [](const PathData& p) { return p.length(); }, nullptr);
    d.Op("PositionAt", &PathData::PositionAt);
    d.Op("TangentAt", &PathData::TangentAt);
    d.Op("ClosestDistance", &PathData::ClosestDistance);
    d.Op("ClosestPoint", &PathData::ClosestPoint);
}

const Path& PathData::path() const {
    // The fields are plain so the registry and loaders can write them; a comparison per use is
    // cheap next to rebuilding, and nothing can forget to mark the curve stale.
    if (!built_ || closed != builtClosed_ || points != builtPoints_) {
        path_ = Path(points, closed);
        builtPoints_ = points;
        builtClosed_ = closed;
        built_ = true;
    }
    return path_;
}

}  // namespace fw
