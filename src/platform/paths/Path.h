#pragma once
// Path: a smooth curve through control points (centripetal Catmull-Rom, so it neither loops
// nor overshoots at tight or uneven spacing), sampled into an arc-length table so that
// everything is asked by distance along the curve, in metres.
#include <vector>

#include "platform/math/Types.h"

namespace fw {

class Path {
public:
    Path() = default;
    /// Consecutive points closer than a millimetre count as one; a closed path joins its last
    /// point back to its first (repeating the first at the end is not needed, and harmless).
    Path(std::vector<Vec3> points, bool closed);

    bool closed() const { return closed_; }
    /// False with no control point at all: every query then answers the origin.
    bool valid() const { return !samples_.empty(); }
    float length() const { return length_; }
    /// The control points kept after merging coincident ones.
    const std::vector<Vec3>& points() const { return points_; }

    /// Open paths clamp the distance to [0, length]; closed paths wrap it.
    float Wrap(float distance) const;
    Vec3 PositionAt(float distance) const;
    /// Unit direction of travel; +z for a path of one point.
    Vec3 TangentAt(float distance) const;
    /// Distance along the path of the path point nearest to `point`.
    float ClosestDistance(Vec3 point) const;
    Vec3 ClosestPoint(Vec3 point) const { return PositionAt(ClosestDistance(point)); }

private:
    struct Sample {
        Vec3 position{0.0f};
        Vec3 tangent{0.0f, 0.0f, 1.0f};
        float distance = 0.0f;  // m from the start
    };
    /// The samples of one stretch between control points, and a sphere holding them, so a
    /// closest-point query only looks closely at the stretches that might hold the answer.
    struct Stretch {
        size_t first = 0, last = 0;  // sample indices, inclusive
        Vec3 centre{0.0f};
        float radius = 0.0f;  // m
    };
    void BuildSamples();
    void BuildStretches();
    /// The nearest point of one stretch if nearer than `best` (squared m); updates both.
    void Closest(const Stretch& s, Vec3 point, float& best, float& bestDistance) const;
    /// The sample span holding `distance` (already wrapped) and how far across it, 0 to 1.
    size_t SpanAt(float distance, float& across) const;
    /// The index of the first sample beyond `distance` (the table's size if none).
    size_t FirstPast(float distance) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    std::vector<Sample> samples_;
    std::vector<Stretch> stretches_;
    float length_ = 0.0f;
    mutable size_t lastEnd_ = 0;  // FirstPast's last answer, where the next search starts
};

}  // namespace fw
