#pragma once
// StaticGrid: the static solid colliders' Bullet objects filed by the ground-plane cells their
// bounds cover, so a short ray (a wheel's, a rider's look for the ground) meets the two or three
// that could stop it without walking the broadphase's tree of every still thing, triggers and
// all. Objects covering much of the world (the terrain, the floor) are kept aside and met by
// every ray. Engine-internal: the physics world rebuilds it when a static solid changes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace fw {

class StaticGrid {
public:
    /// Files `objects` by their broadphase bounds; the list is kept in that order.
    void Build(const std::vector<btCollisionObject*>& objects);
    /// Calls visit(object) once for each object whose cells the segment's ground-plane box
    /// touches, the wide ones first, always in the same order for the same grid and segment;
    /// false, calling nothing, when that box spans more cells than a short ray does (the caller
    /// asks the broadphase instead).
    template <class Visit>
    bool ForEachNear(const btVector3& from, const btVector3& to, Visit&& visit) const;

private:
    static constexpr int kMaxCellsPerQuery = 9;

    bool CellRange(const btVector3& lo, const btVector3& hi, int& x0, int& z0, int& x1, int& z1) const;

    std::vector<btCollisionObject*> objects_;
    std::vector<int> wide_;         // objects met by every query
    std::vector<int> cellStart_;    // per cell (x-major), into cellObjects_; one past the end too
    std::vector<int> cellObjects_;  // object indices, ascending within a cell
    mutable std::vector<uint32_t> seen_;  // per object: the query that last met it
    mutable uint32_t query_ = 0;
    float originX_ = 0.0f, originZ_ = 0.0f;  // m, the grid's low corner
    float cellSize_ = 1.0f;                  // m
    int cellsX_ = 0, cellsZ_ = 0;
};

template <class Visit>
bool StaticGrid::ForEachNear(const btVector3& from, const btVector3& to, Visit&& visit) const {
    if (!std::isfinite(from.x()) || !std::isfinite(from.z()) || !std::isfinite(to.x()) || !std::isfinite(to.z()))
        return false;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    const btVector3 lo(btMin(from.x(), to.x()), 0, btMin(from.z(), to.z()));
    const btVector3 hi(btMax(from.x(), to.x()), 0, btMax(from.z(), to.z()));
    const bool any = CellRange(lo, hi, x0, z0, x1, z1);
    if (any && (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerQuery) return false;
    if (++query_ == 0) {  // wrapped: no stale mark may match
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    for (int i : wide_) visit(objects_[i]);
    if (!any) return true;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const int cell = x * cellsZ_ + z;
            for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const int i = cellObjects_[k];
                if (seen_[i] == query_) continue;
                seen_[i] = query_;
                visit(objects_[i]);
            }
        }
    return true;
}

}  // namespace fw
