/*
 * Sorts objects into square x-z cells so that a query looks only at the cells its box overlaps.
 * Build joins the bounds, sizes the cells, sets wide objects aside, then packs the rest into one
 * index array, with cellStart_ marking where each cell begins. Filing and querying both go through
 * CellRange, so they agree on cell edges. Each object needs its broadphase handle before Build,
 * and a later change to its bounds is not seen until the next Build.
 */
#include "platform/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace fw {

namespace {

constexpr int kCellsAcross = 48;     // along the longer side of the grid
constexpr float kSmallestCell = 2.0f;  // m
// An object over more than this share of the cells is met by every query instead.
constexpr int kWideShare = 8;

// The bounds the broadphase files it by, which are what a ray is tested against.
void Bounds(const btCollisionObject* o, btVector3& lo, btVector3& hi) {
    const btDbvtVolume& v = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
    lo = v.Mins();
    hi = v.Maxs();
}

}  // namespace

// The range includes both ends; false means the box misses the grid or the grid is empty.
bool StaticGrid::CellRange(const btVector3& lo, const btVector3& hi, int& x0, int& z0, int& x1, int& z1) const {
    if (cellsX_ == 0) return false;
    const float ax = (lo.x() - originX_) / cellSize_, bx = (hi.x() - originX_) / cellSize_;
    const float az = (lo.z() - originZ_) / cellSize_, bz = (hi.z() - originZ_) / cellSize_;
    if (bx < 0.0f || bz < 0.0f || ax >= float(cellsX_) || az >= float(cellsZ_)) return false;
    // Clamped before the cast, so a box reaching far outside the grid cannot overflow the int.
    x0 = int(std::max(ax, 0.0f));
    z0 = int(std::max(az, 0.0f));
    x1 = int(std::min(bx, float(cellsX_ - 1)));
    z1 = int(std::min(bz, float(cellsZ_ - 1)));
    return true;
}

void StaticGrid::Build(const std::vector<btCollisionObject*>& objects) {
    objects_ = objects;
    wide_.clear();
    cellStart_.clear();
    cellObjects_.clear();
    seen_.assign(objects_.size(), 0u);
    query_ = 0;
    cellsX_ = cellsZ_ = 0;
    if (objects_.empty()) return;

    btVector3 all0(BT_LARGE_FLOAT, 0, BT_LARGE_FLOAT), all1(-BT_LARGE_FLOAT, 0, -BT_LARGE_FLOAT);
    for (const btCollisionObject* o : objects_) {
        btVector3 lo, hi;
        Bounds(o, lo, hi);
        all0.setMin(lo);
        all1.setMax(hi);
    }
    const float spanX = all1.x() - all0.x(), spanZ = all1.z() - all0.z();
    originX_ = all0.x();
    originZ_ = all0.z();
    // Spans of 480 by 100 m give 10 m cells, 49 by 11; the extra cell holds bounds lying exactly
    // on the high edge.
    cellSize_ = std::max(std::max(spanX, spanZ) / kCellsAcross, kSmallestCell);
    cellsX_ = std::min(int(spanX / cellSize_) + 1, kCellsAcross + 1);
    cellsZ_ = std::min(int(spanZ / cellSize_) + 1, kCellsAcross + 1);
    const int cells = cellsX_ * cellsZ_;

    // Counted, then filed, so each cell's objects lie together in the order given.
    std::vector<int> count(cells + 1, 0);
    std::vector<char> wide(objects_.size(), 0);
    auto each = [&](auto&& file) {
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (wide[i]) continue;
            btVector3 lo, hi;
            Bounds(objects_[i], lo, hi);
            int x0, z0, x1, z1;
            if (!CellRange(lo, hi, x0, z0, x1, z1)) continue;
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z) file(x * cellsZ_ + z, int(i));
        }
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        btVector3 lo, hi;
        Bounds(objects_[i], lo, hi);
        int x0, z0, x1, z1;
        // Of 539 cells, covering 68 makes an object wide (544 > 539), covering 67 does not.
        if (CellRange(lo, hi, x0, z0, x1, z1) && (x1 - x0 + 1) * (z1 - z0 + 1) * kWideShare > cells) {
            wide[i] = 1;
            wide_.push_back(int(i));
        }
    }
    each([&](int cell, int) { ++count[cell + 1]; });
    for (int c = 0; c < cells; ++c) count[c + 1] += count[c];
    // Copied before the second pass, which advances count as write positions. Cell counts of 2, 0,
    // 3 are by now starts 0, 2, 2, 5.
    cellStart_ = count;
    cellObjects_.resize(count[cells]);
    each([&](int cell, int i) { cellObjects_[count[cell]++] = i; });
}

}  // namespace fw
