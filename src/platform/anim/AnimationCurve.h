#pragma once
// AnimationCurve: a value over time drawn through keys, each with its own slope on either side;
// between two keys a cubic Hermite segment, before the first key and after the last the end
// key's value.
#include <vector>

#include "platform/core/TypeInfo.h"

namespace fw {

struct Keyframe {
    FW_RECORD(Keyframe)
    float time = 0.0f;        ///< s, where the key lies
    float value = 0.0f;       ///< the curve's value at `time`
    float inTangent = 0.0f;   ///< value per s, the slope arriving at the key
    float outTangent = 0.0f;  ///< value per s, the slope leaving the key
};

class AnimationCurve {
public:
    FW_RECORD(AnimationCurve)

    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    /// The value at `t`; 0 for a curve with no keys.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace fw
