#include "setpieces/SuperheroScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "riders/AnimatorIK.h"

FW_REFLECT(SuperheroScript) {
    d.Field("time", &SuperheroScript::time);
    d.Field("animatorIK", &SuperheroScript::animatorIK);
    d.Field("superHeroAnimator", &SuperheroScript::superHeroAnimator);
    d.Field("cubeAnimator", &SuperheroScript::cubeAnimator);
    d.Op("Disable", &SuperheroScript::Disable);
}

namespace {
constexpr float kJumpSeconds = 5.0f;  // s the character's limbs follow its own motion
}

void SuperheroScript::OnEnable() {
    if (AnimatorIK* ik = animatorIK.Get()) ik->isAnimatorIK = false;
    if (fw::Animator* a = superHeroAnimator.Get()) a->SetTrigger("jump");
    if (fw::Animator* a = cubeAnimator.Get()) a->SetTrigger("jump");
    // Switched off early and on again, the run starts afresh: the old run's call would cut it short.
    CancelInvoke("Disable");
    Invoke("Disable", kJumpSeconds);
}

void SuperheroScript::Disable() {
    if (AnimatorIK* ik = animatorIK.Get()) ik->isAnimatorIK = true;
    SetEnabled(false);
}
