#include "platform/ui/Rect.h"

namespace fw {

bool Rect::Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

bool Rect::Overlaps(Rect o) const {
    // A rect with no area shows nothing, so it overlaps nothing.
    if (width <= 0.0f || height <= 0.0f || o.width <= 0.0f || o.height <= 0.0f) return false;
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
}

}  // namespace fw
