/*
 * Builds a height grid from a base, hills and file samples, then reshapes it in two ways. Pull
 * only records a strength and a target for each sample, and Apply blends them into the heights in
 * one go, while Dig changes the heights directly. So the pulls come first, then one Apply, then
 * the digs; HeightAt shows the pulled ground only after Apply.
 */
#include "content/world/GroundGrid.h"

#include <algorithm>
#include <cmath>

namespace world {
namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// A hill's bell: its full height at the centre, flat from `radius` on.
float Bell(const Hill& h, float x, float z) {
    const float d = std::hypot(x - h.center.x, z - h.center.y);
    // Leaving here also keeps a zero radius out of the division below. At half the radius the
    // cosine is 0, so the hill stands at half its height.
    if (d >= h.radius) return 0.0f;
    return h.height * 0.5f * (1.0f + std::cos(3.14159265f * d / h.radius));
}

}  // namespace

GroundGrid::GroundGrid(const HeightField& f) {
    cell_ = f.cellSize;
    // The small subtraction keeps rounding from adding a column: 10 m in 2 m cells gives 6
    // samples, while 11 m gives 7 and reaches 1 m past the field. At least two samples leave
    // HeightAt one whole cell.
    columns_ = std::max(2, static_cast<int>(std::ceil(f.size.x / cell_ - 1e-3f)) + 1);
    rows_ = std::max(2, static_cast<int>(std::ceil(f.size.y / cell_ - 1e-3f)) + 1);
    origin_ = f.center - 0.5f * f.size;
    heights_.resize(static_cast<size_t>(columns_) * rows_);
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i) {
            const float x = origin_.x + i * cell_, z = origin_.y + j * cell_;
            float y = f.baseHeight;
            for (const Hill& h : f.hills) y += Bell(h, x, z);
            if (static_cast<size_t>(j) < f.heights.size() && static_cast<size_t>(i) < f.heights[j].size())
                y += f.heights[j][i];
            heights_[static_cast<size_t>(j) * columns_ + i] = y;
        }
}

fw::Vec2 GroundGrid::extent() const {
    return origin_ + fw::Vec2(static_cast<float>(columns_ - 1), static_cast<float>(rows_ - 1)) * cell_;
}

float GroundGrid::HeightAt(float x, float z) const {
    const float fx = std::clamp((x - origin_.x) / cell_, 0.0f, static_cast<float>(columns_ - 1));
    const float fz = std::clamp((z - origin_.y) / cell_, 0.0f, static_cast<float>(rows_ - 1));
    // Stopping one short of the last sample lets the far edge use the last cell with u or v at 1.
    const int i = std::min(static_cast<int>(fx), columns_ - 2), j = std::min(static_cast<int>(fz), rows_ - 2);
    const float u = fx - i, v = fz - j;
    // The cell's diagonal runs from sample (i + 1, j) to (i, j + 1).
    const float h00 = Sample(i, j), h10 = Sample(i + 1, j), h01 = Sample(i, j + 1), h11 = Sample(i + 1, j + 1);
    if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
}

template <typename Fn>
void GroundGrid::ForEachWithin(fw::Vec2 at, float reach, Fn&& fn) const {
    // The index box is rounded outward and cut to the grid; the distance test then trims it to a
    // circle.
    const int i0 = std::max(0, static_cast<int>(std::floor((at.x - reach - origin_.x) / cell_)));
    const int i1 = std::min(columns_ - 1, static_cast<int>(std::ceil((at.x + reach - origin_.x) / cell_)));
    const int j0 = std::max(0, static_cast<int>(std::floor((at.y - reach - origin_.y) / cell_)));
    const int j1 = std::min(rows_ - 1, static_cast<int>(std::ceil((at.y + reach - origin_.y) / cell_)));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const float d = std::hypot(origin_.x + i * cell_ - at.x, origin_.y + j * cell_ - at.y);
            if (d < reach) fn(static_cast<size_t>(j) * columns_ + i, d);
        }
}

void GroundGrid::Pull(fw::Vec2 at, float flat, float blend, float y) {
    if (pull_.empty()) {
        pull_.assign(heights_.size(), 0.0f);
        target_.assign(heights_.size(), 0.0f);
    }
    ForEachWithin(at, flat + blend, [&](size_t k, float d) {
        // A straight ease: beside a straight piece the bank is a plane, drawn in few triangles.
        const float w = d <= flat ? 1.0f : 1.0f - (d - flat) / std::max(blend, 1e-3f);
        // Where two pulls are both full, the lower wins: nothing of the ground pokes up
        // through a piece that sits a little lower than its neighbour.
        if (w > pull_[k] + 1e-4f || (w >= 1.0f && y < target_[k])) {
            // For flat 3 and blend 4, a sample 5 m away gets strength 0.5. On equal partial
            // strengths the earlier pull stays.
            pull_[k] = w;
            target_[k] = y;
        }
    });
}

void GroundGrid::Apply() {
    // A height of 2 pulled to 6 at strength 0.5 becomes 4; a second call would move it on to 5, so
    // call this once.
    for (size_t k = 0; k < pull_.size(); ++k) heights_[k] += (target_[k] - heights_[k]) * pull_[k];
}

void GroundGrid::Dig(fw::Vec2 at, float flat, float blend, float y) {
    ForEachWithin(at, flat + blend, [&](size_t k, float d) {
        const float w = d <= flat ? 1.0f : 1.0f - Smooth((d - flat) / std::max(blend, 1e-3f));
        float& h = heights_[k];
        // Works on the current height, so overlapping digs add up in their blend rings: 5 dug
        // towards 1 at weight 0.5 gives 3, and again gives 2.
        h = std::min(h, h + (y - h) * w);
    });
}

float GroundGrid::lowest() const { return *std::min_element(heights_.begin(), heights_.end()); }
float GroundGrid::highest() const { return *std::max_element(heights_.begin(), heights_.end()); }

}  // namespace world
