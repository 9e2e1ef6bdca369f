#pragma once
// An axis-aligned rectangle: x, y is the corner with the smallest coordinates. In canvas units
// y points up (x, y is the bottom-left); in screen pixels y points down (x, y is the top-left).
#include "platform/math/Types.h"

namespace fw {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {xMax(), yMax()}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Min edges inside, max edges outside, so touching rects never both claim a point.
    bool Contains(Vec2 p) const;
    /// Shares some area with `other`; rects that only touch, or have no area, do not overlap.
    bool Overlaps(Rect other) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace fw
