/*
 * Keeps a rider model on a bicycle that other code moves. Start takes the animator from the same
 * object and makes the model's bodies and colliders inert; after that each IK pass hands the four
 * limb targets to PinLimbs.
 */
#include "riders/AIBicycle.h"

#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "riders/LimbPinning.h"

FW_REFLECT(AIBicycle) {
    d.Field("aiState", &AIBicycle::aiState);
    d.Field("pipe", &AIBicycle::pipe);
    d.Field("leftPedal", &AIBicycle::leftPedal);
    d.Field("rightPedal", &AIBicycle::rightPedal);
    d.Field("leftFootIK", &AIBicycle::leftFootIK);
    d.Field("rightFootIK", &AIBicycle::rightFootIK);
    d.Field("leftFootIKPedal", &AIBicycle::leftFootIKPedal);
    d.Field("rightFootIKPedal", &AIBicycle::rightFootIKPedal);
    d.Field("leftPedalRotation", &AIBicycle::leftPedalRotation);
    d.Field("rightPedalRotation", &AIBicycle::rightPedalRotation);
    d.Field("leftHandIK", &AIBicycle::leftHandIK);
    d.Field("rightHandIK", &AIBicycle::rightHandIK);
    d.Field("animator", &AIBicycle::animator);
    d.Field("m_Transform", &AIBicycle::m_Transform);
    d.Field("isAnimatorIK", &AIBicycle::isAnimatorIK);
    d.Op("DisableRagdoll", &AIBicycle::DisableRagdoll);
}

void AIBicycle::Start() {
    animator = GetComponent<fw::Animator>();
    m_Transform = &transform();
    DisableRagdoll(false);
}

void AIBicycle::DisableRagdoll(bool active) {
    // Active descendants only: a part switched off by the template stays as it was.
    for (fw::Rigidbody* body : gameObject().GetComponentsInChildren<fw::Rigidbody>()) {
        // The argument is the state wanted for the ragdoll, so Start's false gives isKinematic
        // true and useGravity false, and the body follows its Transform instead of forces.
        body->isKinematic = !active;
        body->useGravity = active;
    }
    // Colliders are gathered separately, so one with no body beside it is switched as well.
    for (fw::Collider* collider : gameObject().GetComponentsInChildren<fw::Collider>()) collider->SetEnabled(active);
}

// The targets go in as left hand, right hand, left foot, right foot; without an animator the pass
// does nothing.
void AIBicycle::OnAnimatorIK(int) {
    if (fw::Animator* a = animator.Get())
        PinLimbs(*a, {leftHandIK.Get(), rightHandIK.Get(), leftFootIK.Get(), rightFootIK.Get()});
}
