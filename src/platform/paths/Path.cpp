#include "platform/paths/Path.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Vector.h"

namespace fw {

namespace {

constexpr float kMergeDistance = 0.001f;  // m
constexpr float kSampleSpacing = 0.25f;   // m of chord per sample, before the limits below
constexpr int kMinSamplesPerSegment = 8;
constexpr int kMaxSamplesPerSegment = 64;

// Barry and Goldman's pyramid for one centripetal segment from p1 to p2, u in [0, 1].
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float t0 = 0.0f;
    const float t1 = t0 + std::sqrt(vec::Distance(p0, p1));
    const float t2 = t1 + std::sqrt(vec::Distance(p1, p2));
    const float t3 = t2 + std::sqrt(vec::Distance(p2, p3));
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    const Vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    const Vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    const Vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    const Vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

}  // namespace

Path::Path(std::vector<Vec3> points, bool closed) : closed_(closed) {
    for (Vec3 p : points)
        if (points_.empty() || vec::Distance(points_.back(), p) >= kMergeDistance) points_.push_back(p);
    while (closed_ && points_.size() > 1 && vec::Distance(points_.back(), points_.front()) < kMergeDistance)
        points_.pop_back();
    if (points_.size() < 3) closed_ = closed_ && points_.size() == 2;
    BuildSamples();
}

void Path::BuildSamples() {
    const size_t n = points_.size();
    if (n == 0) return;
    if (n == 1) {
        samples_.push_back({points_[0], Vec3(0, 0, 1), 0.0f});
        return;
    }
    // The end points of an open path get mirrored neighbours, so the curve leaves and
    // arrives along its first and last chords.
    auto at = [&](long i) -> Vec3 {
        const long count = static_cast<long>(n);
        if (closed_) return points_[static_cast<size_t>(((i % count) + count) % count)];
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= count) return 2.0f * points_[n - 1] - points_[n - 2];
        return points_[static_cast<size_t>(i)];
    };
    const long segments = static_cast<long>(closed_ ? n : n - 1);
    samples_.push_back({points_[0], {}, 0.0f});
    for (long s = 0; s < segments; ++s) {
        stretches_.push_back({samples_.size() - 1, 0, {}, 0.0f});
        const Vec3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        const int steps = std::clamp(static_cast<int>(std::ceil(vec::Distance(p1, p2) / kSampleSpacing)),
                                     kMinSamplesPerSegment, kMaxSamplesPerSegment);
        for (int k = 1; k <= steps; ++k) {
            const Vec3 p = k == steps ? p2 : CatmullRom(p0, p1, p2, p3, float(k) / float(steps));
            const float d = samples_.back().distance + vec::Distance(samples_.back().position, p);
            samples_.push_back({p, {}, d});
        }
        stretches_.back().last = samples_.size() - 1;
    }
    BuildStretches();
    length_ = samples_.back().distance;
    // Tangents from the neighbouring samples, blended between them when asked, so a follower
    // turns smoothly instead of in steps at every sample.
    const size_t m = samples_.size();
    for (size_t i = 0; i < m; ++i) {
        Vec3 before = samples_[i > 0 ? i - 1 : (closed_ ? m - 2 : 0)].position;
        Vec3 after = samples_[i + 1 < m ? i + 1 : (closed_ ? 1 : m - 1)].position;
        const Vec3 d = after - before;
        samples_[i].tangent = vec::SqrMagnitude(d) > 0.0f ? vec::Normalized(d) : Vec3(0, 0, 1);
    }
    // Kept for the whole ride: without the room left over from growing them.
    samples_.shrink_to_fit();
    stretches_.shrink_to_fit();
}

void Path::BuildStretches() {
    for (Stretch& s : stretches_) {
        Vec3 lo = samples_[s.first].position, hi = lo;
        for (size_t i = s.first; i <= s.last; ++i) {
            lo = glm::min(lo, samples_[i].position);
            hi = glm::max(hi, samples_[i].position);
        }
        s.centre = 0.5f * (lo + hi);
        for (size_t i = s.first; i <= s.last; ++i)
            s.radius = std::max(s.radius, vec::Distance(s.centre, samples_[i].position));
    }
}

float Path::Wrap(float distance) const {
    if (!std::isfinite(distance)) return 0.0f;
    if (length_ <= 0.0f) return 0.0f;
    if (!closed_) return std::clamp(distance, 0.0f, length_);
    float d = std::fmod(distance, length_);
    if (d < 0.0f) d += length_;
    return d;
}

size_t Path::FirstPast(float distance) const {
    const size_t n = samples_.size();
    auto past = [&](size_t lo, size_t hi) {
        auto it = std::upper_bound(samples_.begin() + lo, samples_.begin() + hi, distance,
                                   [](float d, const Sample& s) { return d < s.distance; });
        return static_cast<size_t>(it - samples_.begin());
    };
    if (std::isnan(distance)) return past(0, n);
    // Riders ask a few metres either side of their last question: strides that double from its
    // answer bracket the new one in a few looks that stay in the cache, where a search of the
    // whole table would not, and then a search of the bracket finds the same sample it would.
    size_t end = std::min(lastEnd_, n);
    if (end < n && samples_[end].distance <= distance) {
        size_t lo = end + 1, hi = lo, stride = 1;  // the answer is at lo or later
        while (hi < n && samples_[hi].distance <= distance) {
            lo = hi + 1;
            hi = lo + stride;
            stride *= 2;
        }
        end = past(lo, std::min(hi, n));
    } else if (end > 0 && samples_[end - 1].distance > distance) {
        size_t hi = end - 1, lo = hi, stride = 1;  // the answer is at hi or earlier
        while (lo > 0 && samples_[lo - 1].distance > distance) {
            hi = lo - 1;
            lo = hi > stride ? hi - stride : 0;
            stride *= 2;
        }
        end = past(lo, hi);
    }
    lastEnd_ = end;
    return end;
}

size_t Path::SpanAt(float distance, float& across) const {
    // The first sample past `distance`; the span ends there.
    const size_t end = std::clamp<size_t>(FirstPast(distance), 1, samples_.size() - 1);
    const Sample& a = samples_[end - 1];
    const Sample& b = samples_[end];
    const float span = b.distance - a.distance;
    across = span > 0.0f ? std::clamp((distance - a.distance) / span, 0.0f, 1.0f) : 0.0f;
    return end - 1;
}

Vec3 Path::PositionAt(float distance) const {
    if (samples_.empty()) return Vec3(0.0f);
    if (samples_.size() == 1) return samples_[0].position;
    float across = 0.0f;
    const size_t i = SpanAt(Wrap(distance), across);
    return vec::LerpUnclamped(samples_[i].position, samples_[i + 1].position, across);
}

Vec3 Path::TangentAt(float distance) const {
    if (samples_.size() < 2) return Vec3(0, 0, 1);
    float across = 0.0f;
    const size_t i = SpanAt(Wrap(distance), across);
    const Vec3 t = vec::LerpUnclamped(samples_[i].tangent, samples_[i + 1].tangent, across);
    return vec::SqrMagnitude(t) > 0.0f ? vec::Normalized(t) : samples_[i].tangent;
}

void Path::Closest(const Stretch& s, Vec3 point, float& best, float& bestDistance) const {
    for (size_t i = s.first; i < s.last; ++i) {
        const Vec3 a = samples_[i].position;
        const Vec3 ab = samples_[i + 1].position - a;
        const float len2 = glm::dot(ab, ab);
        const float u = len2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 off = a + u * ab - point;
        const float d2 = glm::dot(off, off);
        if (d2 < best) {
            best = d2;
            bestDistance = samples_[i].distance + u * (samples_[i + 1].distance - samples_[i].distance);
        }
    }
}

float Path::ClosestDistance(Vec3 point) const {
    if (stretches_.empty()) return 0.0f;
    // Start with the stretch whose sphere comes nearest, then look only at those whose sphere
    // could still hold something nearer.
    size_t first = 0;
    float nearestBound = INFINITY;
    for (size_t i = 0; i < stretches_.size(); ++i) {
        const float bound = vec::Distance(point, stretches_[i].centre) - stretches_[i].radius;
        if (bound < nearestBound) {
            nearestBound = bound;
            first = i;
        }
    }
    float best = INFINITY, bestDistance = 0.0f;
    Closest(stretches_[first], point, best, bestDistance);
    for (size_t i = 0; i < stretches_.size(); ++i) {
        if (i == first) continue;
        const float bound = std::max(vec::Distance(point, stretches_[i].centre) - stretches_[i].radius, 0.0f);
        if (bound * bound < best) Closest(stretches_[i], point, best, bestDistance);
    }
    return Wrap(bestDistance);
}

}  // namespace fw
