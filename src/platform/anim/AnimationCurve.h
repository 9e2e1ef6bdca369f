#pragma once
// AnimationCurve: a value over time from keys with tangents, eased between them by cubic Hermite
// segments; before the first key and after the last it holds the end value or repeats.
#include <vector>

#include "platform/core/TypeInfo.h"

namespace fw::anim {

struct Keyframe {
    FW_RECORD(Keyframe)
    float time = 0.0f;        ///< s
    float value = 0.0f;       ///< the curve's value at the key
    float inTangent = 0.0f;   ///< value per second, arriving at the key
    float outTangent = 0.0f;  ///< value per second, leaving the key
};

enum class CurveWrap {
    Clamp,  ///< hold the end key's value
    Loop,   ///< start again from the first key
};

class AnimationCurve {
public:
    FW_RECORD(AnimationCurve)

    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), starting and stopping at rest.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Replaces the keys; any order, kept sorted by time.
    void SetKeys(std::vector<Keyframe> keys);
    /// The value at `time` (s); no keys read 0, one key its value everywhere.
    float Evaluate(float time) const;

    CurveWrap preWrap = CurveWrap::Clamp;   ///< before the first key
    CurveWrap postWrap = CurveWrap::Clamp;  ///< after the last key

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace fw::anim
