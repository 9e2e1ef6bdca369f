/*
 * Keeps keys in time order and works out the curve's value between them. The constructor, SetKeys,
 * AddKey and the reflected property all preserve that order, which the binary searches rely on.
 * Evaluate first answers curves without a usable span, then holds or wraps a time outside the
 * keys, then blends the two keys around it.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"

namespace fw::anim {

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

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Stable, so keys that share a time stay in the order given; AddKey likewise inserts after its
    // equals.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    const float span = last.time - first.time;
    if (keys_.size() == 1 || span <= 0.0f || std::isnan(time)) return first.value;
    const bool before = time < first.time, after = time > last.time;
    if ((before && preWrap == CurveWrap::Loop) || (after && postWrap == CurveWrap::Loop)) {
        // The remainder keeps the sign of its input, so a time before the first key needs one more
        // span. With keys from 1 to 3, time 0.5 gives -0.5, then 0.5, then 2.5.
        time = first.time + std::fmod(time - first.time, span);
        if (time < first.time) time += span;
    } else if (before) {
        return first.value;
    } else if (after) {
        return last.value;
    }
    // The segment [k0, k1] that holds `time`.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when the time is exactly the last key's, as no key lies beyond it.
    if (next == keys_.end()) return last.value;
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // Cubic Hermite on u in [0, 1]; tangents are per second, so they scale by the segment's length.
    const float u = (time - k0.time) / dt;
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // For an ease from (0, 0) to (2, 10) at time 0.5, u is 0.25, h01 is 0.15625 and the result
    // 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace fw::anim
