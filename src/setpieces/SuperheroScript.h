#pragma once
// SuperheroScript: a set piece's one-off "jump". Each time it is switched on, the character's
// hand and foot pinning lets go, the character and its companion object both play "jump", and
// 5 s later the pinning is back and the script switches itself off, ready to be switched on again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fw {
class Animator;
}
class AnimatorIK;

class SuperheroScript : public fw::Behaviour {
    FW_COMPONENT(SuperheroScript, fw::Behaviour)

    float time = 0.0f;                      ///< s; not read
    fw::Ref<AnimatorIK> animatorIK;         ///< the character's hand and foot pinning
    fw::Ref<fw::Animator> superHeroAnimator;  ///< the character's animator
    fw::Ref<fw::Animator> cubeAnimator;     ///< the companion object's animator

    void OnEnable() override;
    /// Pinning back on, and this script off; the timed call of OnEnable.
    void Disable();
};
