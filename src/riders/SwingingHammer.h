#pragma once
// SwingingHammer: swings a hammer's arm to and fro on its hinge, on the clock. The arm is a
// kinematic body turned every physics step, so nothing that hits it can knock it off its pivot
// or out of time, and it shoves what it meets; the head's collider, tagged "Hammer", is what a
// bicycle crashes on. Rivals, whose bodies are kinematic triggers, pass through it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {
class Rigidbody;
}

class SwingingHammer : public fw::Behaviour {
    FW_COMPONENT(SwingingHammer, fw::Behaviour)

    float period = 3.0f;        ///< s for a swing there and back
    float amplitude = 70.0f;    ///< degrees either side of hanging straight down
    float phase = 0.0f;         ///< s ahead of a hammer hanging straight down when the level was built
    float armLength = 4.6f;     ///< m from the hinge to the middle of the head
    fw::Vec3 headSize{1.8f, 1.1f, 1.1f};  ///< m: across the swing, along the arm, along the hinge
    int hits = 0;               ///< solid bodies that have run into the hammer this ride

    /// Every hammer in the loaded scenes, for riders that look ahead.
    static const std::vector<SwingingHammer*>& All();

    /// Degrees from hanging straight down at game time `t`, positive about the hinge's axis.
    float AngleAt(float t) const;
    /// World position of the middle of the head at game time `t`.
    fw::Vec3 HeadAt(float t) const;
    /// Whether the head, at game time `t`, reaches into the upright cylinder of `radius` m
    /// standing on `point` up to `height` m above it.
    bool Sweeps(fw::Vec3 point, float radius, float height, float t) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(fw::Collision& collision) override;

private:
    fw::Rigidbody* body_ = nullptr;
    fw::Vec3 pivot_{0.0f};             // m, world: the hinge
    fw::Quat rest_{1.0f, 0.0f, 0.0f, 0.0f};  // the arm's rotation hanging straight down
    float builtAt_ = -1.0f;  // s, game time of its first frame: the swing's clock starts there
    bool placed_ = false;
};
