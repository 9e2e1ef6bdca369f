#include "platform/ui/FocusSearch.h"

#include <algorithm>
#include <cmath>

namespace fw::ui {
namespace {

// Gaps across the push weigh this much more than gaps along it: a row or column reads as one.
constexpr float kCrossWeight = 3.0f;
// Among boxes equally near, the one whose centre is most in line wins.
constexpr float kCentreWeight = 0.01f;
// Half a pixel: rounding in the layout never makes a box "beyond" its neighbour.
constexpr float kEpsilon = 0.5f;

// A rectangle seen with the push pointing along +a: a0..a1 along it, c0..c1 across it.
struct Span {
    float a0, a1, c0, c1;
    float along() const { return 0.5f * (a0 + a1); }
    float across() const { return 0.5f * (c0 + c1); }
};

Span Turned(const Rect& r, FocusDirection d) {
    switch (d) {
        case FocusDirection::Right: return {r.x, r.xMax(), r.y, r.yMax()};
        case FocusDirection::Left: return {-r.xMax(), -r.x, r.y, r.yMax()};
        case FocusDirection::Down: return {r.y, r.yMax(), r.x, r.xMax()};
        case FocusDirection::Up: return {-r.yMax(), -r.y, r.x, r.xMax()};
    }
    return {};
}

float CrossGap(const Span& a, const Span& b) { return std::max(0.0f, std::max(b.c0 - a.c1, a.c0 - b.c1)); }

}  // namespace

int FindFocusTarget(const Rect& from, const std::vector<Rect>& candidates, FocusDirection direction) {
    const Span f = Turned(from, direction);
    int best = -1;
    float bestScore = 0.0f;
    int wrap = -1;
    float wrapAlong = 0.0f, wrapCentre = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i] == from) continue;
        const Span c = Turned(candidates[i], direction);
        const float ahead = c.along() - f.along();
        const float cross = CrossGap(f, c);
        const float centre = std::fabs(c.across() - f.across());
        if (ahead > kEpsilon) {
            if (cross > ahead) continue;  // more beside than ahead
            const float score = std::max(0.0f, c.a0 - f.a1) + kCrossWeight * cross + kCentreWeight * centre;
            if (best < 0 || score < bestScore) best = static_cast<int>(i), bestScore = score;
        } else if (ahead < -kEpsilon && cross == 0.0f) {
            // Behind, in line: the one furthest back is where a wrap lands.
            if (wrap < 0 || c.along() < wrapAlong - kEpsilon ||
                (std::fabs(c.along() - wrapAlong) <= kEpsilon && centre < wrapCentre))
                wrap = static_cast<int>(i), wrapAlong = c.along(), wrapCentre = centre;
        }
    }
    return best >= 0 ? best : wrap;
}

int FirstInReadingOrder(const std::vector<Rect>& candidates) {
    if (candidates.empty()) return -1;
    size_t top = 0;
    for (size_t i = 1; i < candidates.size(); ++i)
        if (candidates[i].y < candidates[top].y) top = i;
    const Rect& row = candidates[top];
    size_t first = top;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Rect& r = candidates[i];
        const bool inRow = r.y < row.yMax() && r.yMax() > row.y;
        if (inRow && (r.x < candidates[first].x || (r.x == candidates[first].x && r.y < candidates[first].y))) first = i;
    }
    return static_cast<int>(first);
}

}  // namespace fw::ui
