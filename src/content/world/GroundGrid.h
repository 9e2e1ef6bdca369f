#pragma once
// The ground's heights on a grid of samples: the file's base, hills and samples, then pulled
// flat under the track so roads and ramps sit on the land rather than float over or sink into it.
#include <vector>

#include "content/LevelData.h"

namespace world {

class GroundGrid {
public:
    explicit GroundGrid(const HeightField& field);

    int columns() const { return columns_; }  ///< samples along x
    int rows() const { return rows_; }        ///< samples along z
    float cellSize() const { return cell_; }  ///< m
    fw::Vec2 origin() const { return origin_; }  ///< m, world x and z of sample (0, 0)
    fw::Vec2 extent() const;                  ///< m, world x and z of the last sample
    const std::vector<float>& heights() const { return heights_; }  ///< m, world y; row (z) major
    float Sample(int i, int j) const { return heights_[static_cast<size_t>(j) * columns_ + i]; }

    /// m, world y of the ground at (x, z), on the same two triangles per cell the collider uses;
    /// clamped to the grid's edge outside it.
    float HeightAt(float x, float z) const;

    /// Asks the ground to lie at `y` within `flat` m of (x, z), blending back to its own height
    /// over `blend` m more. The strongest pull on a sample wins; Apply() makes them so.
    void Pull(fw::Vec2 at, float flat, float blend, float y);
    void Apply();
    /// Lowers the ground to `y` within `flat` m of (x, z), easing back over `blend` m; never
    /// raises it. Takes effect at once (after Apply).
    void Dig(fw::Vec2 at, float flat, float blend, float y);
    /// 0 to 1: how much sample (i, j) was pulled (0 on open land): the look wears it to dirt.
    float Worn(int i, int j) const { return pull_.empty() ? 0.0f : pull_[static_cast<size_t>(j) * columns_ + i]; }

    float lowest() const;
    float highest() const;

private:
    /// Calls fn(sample index, distance from `at`) for every sample closer than `reach` m.
    template <typename Fn>
    void ForEachWithin(fw::Vec2 at, float reach, Fn&& fn) const;

    int columns_ = 2, rows_ = 2;
    float cell_ = 2.0f;
    fw::Vec2 origin_{0.0f};
    std::vector<float> heights_;
    std::vector<float> pull_;    // strength of the strongest pull, 0 to 1
    std::vector<float> target_;  // the height it pulls to
};

}  // namespace world
