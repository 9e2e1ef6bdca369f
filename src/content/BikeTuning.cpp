#include "content/BikeTuning.h"

#include <algorithm>

namespace content {
namespace {

/// `value` placed on a bar whose ends are `low` and `high`.
float Bar(float value, float low, float high) { return std::clamp((value - low) / (high - low), 0.0f, 1.0f); }

// The first bicycle's figures, against which the others are read.
constexpr float kBaseGrip = 1.5f;     // friction stiffness
constexpr float kBaseDrag = 0.25f;    // 1/s
constexpr float kBaseTop = 80.0f;     // speed units on the flat with those two
constexpr float kBaseSteer = 30.0f;   // degrees
constexpr float kBaseBrakeKg = 8000.0f / 85.0f;  // N·m of brake per kg

}  // namespace

// Each bar reads what the tuning does on the road:
// - race: the drive is held at the back tyre's grip (its torque is far beyond the grip from first
//   gear up) while the body's drag grows with speed, so the top speed goes with grip / drag; the
//   first bicycle tops out near 80. The forward limit caps it.
// - brake: a braked wheel sheds a fixed share of speed each step, and on top of it what the
//   tyre's grip and the brake torque per kilogram hold.
// - handling: the front wheel's lock scales the steer angle at every speed; the grip holds it.
BikeRatings RateTuning(const BikeTuning& t) {
    const float top = std::min(t.limitForwardSpeed, kBaseTop * (t.stiffness / kBaseGrip) * (kBaseDrag / t.drag));
    const float stop = 0.5f * t.stiffness / kBaseGrip + 0.5f * (t.brakePower / t.mass) / kBaseBrakeKg;
    const float turn = 0.6f * t.maxSteerAngle / kBaseSteer + 0.4f * t.stiffness / kBaseGrip;
    return {Bar(top, 40.0f, 130.0f), Bar(stop, 0.6f, 1.8f), Bar(turn, 0.6f, 1.4f)};
}

}  // namespace content
