#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT_RECORD(Keyframe) {
    d.Field("time", &Keyframe::time);
    d.Field("value", &Keyframe::value);
    d.Field("inTangent", &Keyframe::inTangent);
    d.Field("outTangent", &Keyframe::outTangent);
}

FW_REFLECT_RECORD(AnimationCurve) {
    d.Property("keys", [](const AnimationCurve& c) { return c.keys(); },
               [](AnimationCurve& c, std::vector<Keyframe> k) { c.SetKeys(std::move(k)); });
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The segment whose end key is the first one after t.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis; the tangents are per second, so they are scaled to the segment's length.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace fw
