#pragma once
// DancingBicycle: the celebration bicycle's moves. Every frame it reads its animator's int
// parameter "state" and poses its own object, relative to where the template put it:
//   0  bunny hops on the spot;
//   1  a spin on the back wheel, front wheel up;
//   2  a wheelie that rocks up and down and waves from side to side.
// Any other state holds the bicycle still in its rest pose.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace fw {
class Animator;
}

class DancingBicycle : public fw::Behaviour {
    FW_COMPONENT(DancingBicycle, fw::Behaviour)

    fw::Ref<fw::Animator> animator;        ///< the animator carrying "state"; taken from its own object at start when unset
    fw::Vec3 backWheelContact{0.0f};       ///< m, local: where the back tyre meets the ground; wheelies turn about it
    float hopHeight = 0.45f;               ///< m, top of a bunny hop
    float hopsPerSecond = 1.4f;            ///< Hz
    float spinDegreesPerSecond = 200.0f;   ///< deg/s, turn of the back-wheel spin
    float wheelieAngle = 32.0f;            ///< deg, front up in the spin and the wheelie wave
    float waveDegrees = 14.0f;             ///< deg, side-to-side lean of the wheelie wave
    float wavesPerSecond = 0.7f;           ///< Hz

    void Start() override;
    void Update() override;

    /// Seconds into the current dance; a change of state starts the new dance from 0.
    float danceTime() const { return danceTime_; }

private:
    void Pose(int state, float t);

    fw::Vec3 restPosition_{0.0f};  // m, local
    fw::Quat restRotation_{1, 0, 0, 0};
    int playing_ = -1;
    float danceTime_ = 0.0f;       // s
};
