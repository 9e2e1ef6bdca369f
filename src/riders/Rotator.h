#pragma once
// Rotator: turns its object about the vertical, each frame by the curve's value at the time it
// has run times `speed`, and holds it upright (no pitch, no roll). The turn is per frame, not
// per second, so it goes faster at a higher frame rate: that is how set pieces are tuned.
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"

class Rotator : public fw::Behaviour {
    FW_COMPONENT(Rotator, fw::Behaviour)

    fw::anim::AnimationCurve curve;  ///< the turn's shape over time (value per frame, before `speed`)
    float speed = 1.0f;        ///< degrees per frame for a curve value of 1
    float time = 0.0f;         ///< s since it started running

    void Update() override;
};
