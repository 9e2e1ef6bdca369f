/*
 * Hands four limb targets to PinLimbs on each IK pass, using the animator Start takes from the
 * same object.
 */
#include "riders/AnimatorIK.h"

#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "riders/LimbPinning.h"

FW_REFLECT(AnimatorIK) {
    d.Field("leftHandPos", &AnimatorIK::leftHandPos);
    d.Field("rightHandPos", &AnimatorIK::rightHandPos);
    d.Field("leftFootPos", &AnimatorIK::leftFootPos);
    d.Field("rightFootPos", &AnimatorIK::rightFootPos);
    d.Field("animator", &AnimatorIK::animator);
    d.Field("isAnimatorIK", &AnimatorIK::isAnimatorIK);
}

void AnimatorIK::Start() { animator = GetComponent<fw::Animator>(); }

void AnimatorIK::OnAnimatorIK(int) {
    // Read on each pass, so a switch made during play counts from the next one.
    if (!isAnimatorIK) return;
    if (fw::Animator* a = animator.Get())
        PinLimbs(*a, {leftHandPos.Get(), rightHandPos.Get(), leftFootPos.Get(), rightFootPos.Get()});
}
