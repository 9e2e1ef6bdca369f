/*
 * Ties a rider model to its bicycle through riding, crash and recovery. Update turns the bicycle's
 * state into animator parameters, and OnAnimatorIK pins the limbs using the signed speed Update
 * left. PlayerCrash detaches the rider, lets the ragdoll go at the velocity FixedUpdate last saved
 * and schedules InvokePlayer, which seats the rider again and clears the bicycle's crash flag.
 * While that flag is set no velocity is saved, so the speed from before the crash survives.
 */
#include "riders/BikeAnimation.h"

#include <vector>

#include "platform/anim/Ragdoll.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "ride/GameManager.h"

FW_REFLECT_RECORD(IKPointsClass) {
    d.Field("rightHand", &IKPointsClass::rightHand);
    d.Field("leftHand", &IKPointsClass::leftHand);
    d.Field("rightFoot", &IKPointsClass::rightFoot);
    d.Field("leftFoot", &IKPointsClass::leftFoot);
}

FW_REFLECT(BikeAnimation) {
    d.Field("animator", &BikeAnimation::animator);
    d.Field("ikActive", &BikeAnimation::ikActive);
    d.Field("RestTime", &BikeAnimation::RestTime);
    d.Field("IKPoints", &BikeAnimation::IKPoints);
    d.Field("myBike", &BikeAnimation::myBike);
    d.Field("player", &BikeAnimation::player);
    d.Field("eventPoint", &BikeAnimation::eventPoint);
    d.Field("crashSound", &BikeAnimation::crashSound);
    d.Field("bikeRigidbody", &BikeAnimation::bikeRigidbody);
    d.Field("BikeScript", &BikeAnimation::BikeScript);
    d.Field("myPosition", &BikeAnimation::myPosition);
    d.Field("myRotation", &BikeAnimation::myRotation);
    d.Field("timer", &BikeAnimation::timer);
    d.Field("steer", &BikeAnimation::steer);
    d.Field("speed", &BikeAnimation::speed);
    d.Field("groundedTime", &BikeAnimation::groundedTime);
    d.Field("grounded", &BikeAnimation::grounded);
    d.Op("PlayerCrash", &BikeAnimation::PlayerCrash);
    d.Op("InvokePlayer", &BikeAnimation::InvokePlayer);
    d.Op("DisableRagdoll", &BikeAnimation::DisableRagdoll);
}

namespace {

constexpr float kLeanSpeed = 50.0f;      // bicycle speed units: leaning only above this
constexpr float kSettle = 10.0f;         // per second: the lean and the ground hold run down
constexpr float kGroundHold = 2.0f;      // the hold's start: 0.2 s at kSettle
constexpr float kLeftFootSpeed = 5.0f;   // bicycle speed units: the left foot pinned above this
constexpr float kBackwards = -1.0f;      // signed speed at or below which the rider rides backwards
constexpr float kRecoverySeconds = 3.0f;

bool Running(const fw::Animator* a) { return a && a->isActiveAndEnabled(); }

// Sets the goal's pose only; its weight is the caller's business. An unset target leaves the goal
// untouched.
void Pin(fw::Animator& a, fw::AvatarIKGoal goal, const fw::Ref<fw::GameObject>& target) {
    if (!target) return;
    const fw::Transform& t = target->transform();
    a.SetIKPosition(goal, t.position());
    a.SetIKRotation(goal, t.rotation());
}

/// The rider's bodies and the bicycle's (frame, wheels, anything else under its root but the
/// rider) pass through each other while `ignore`; the ground and everything else still meet.
void IgnoreBicycle(fw::GameObject& rider, fw::GameObject* bicycle, bool ignore) {
    if (!bicycle) return;
    const std::vector<fw::Rigidbody*> parts = rider.GetComponentsInChildren<fw::Rigidbody>(true);
    for (fw::Rigidbody* body : bicycle->GetComponentsInChildren<fw::Rigidbody>(true)) {
        // The rider's own parts turn up here while it still hangs under the bicycle; without this
        // test they would be set to ignore one another.
        if (body->transform().IsChildOf(rider.transform())) continue;
        for (fw::Rigidbody* part : parts) fw::Physics::IgnoreCollision(*part, *body, ignore);
    }
}

}  // namespace

void BikeAnimation::Start() {
    player = &gameObject();
    if (myBike) BikeScript = myBike->GetComponent<BikeControl>();
    animator = GetComponent<fw::Animator>();
    // Local to the parent the rider has at start. InvokePlayer applies the same values under
    // MainBody, so they fit only if that is the same parent.
    myPosition = transform().localPosition();
    myRotation = transform().localRotation();
    DisableRagdoll(false);
    if (myBike) bikeRigidbody = myBike->GetComponent<fw::Rigidbody>();
}

void BikeAnimation::FixedUpdate() {
    // Taken before the step: by the time the hit is reported the bicycle has already stopped.
    const BikeControl* bike = BikeScript.Get();
    const fw::Rigidbody* body = bikeRigidbody.Get();
    if (body && !(bike && bike->crash)) rideVelocity_ = body->velocity();
}

void BikeAnimation::DisableRagdoll(bool active) {
    if (auto* ragdoll = GetComponent<fw::Ragdoll>())
        ragdoll->SetActive(active);  // the same switch, and the bones back in their pose when off
    else
        fw::Ragdoll::Switch(gameObject(), active);
}

void BikeAnimation::Update() {
    fw::Animator* a = animator.Get();
    BikeControl* bike = BikeScript.Get();
    // PlayerCrash disables the animator, so steer, speed and groundedTime keep their last values
    // until the rider is back.
    if (!Running(a) || !bike) return;
    const float dt = fw::Time::deltaTime();

    // Here grounded is still last frame's value. Otherwise the lean runs out at 10 per second:
    // from 1.0 with a frame of 0.02 s it loses 0.2 a frame and is gone in about five.
    if (bike->speed > kLeanSpeed && grounded)
        steer = bike->steer;
    else
        steer = fw::mathf::MoveTowards(steer, 0.0f, kSettle * dt);

    if (bike->grounded) {
        groundedTime = kGroundHold;
        grounded = true;
    } else {
        // Bridges short hops: after 0.1 s in the air the hold has gone from 2.0 to 1.0 and the
        // rider still counts as grounded; after about 0.2 s it reaches 0.
        groundedTime = fw::mathf::MoveTowards(groundedTime, 0.0f, kSettle * dt);
        if (groundedTime <= 0.0f) grounded = false;
    }

    // Gives the speed a sign: in gear 0 or below with Backward set, 3 becomes -3, which
    // OnAnimatorIK tests for.
    if (bike->currentGear > 0)
        speed = bike->speed;
    else
        speed = bike->Backward ? -bike->speed : bike->speed;

    a->SetFloat("speed", speed);
    a->SetFloat("right", steer);
    a->SetBool("grounded", grounded);
}

void BikeAnimation::OnAnimatorIK(int) {
    fw::Animator* a = animator.Get();
    if (!Running(a)) return;
    using Goal = fw::AvatarIKGoal;
    if (!ikActive) {
        a->SetIKPositionWeight(Goal::RightHand, 0.0f);
        a->SetIKRotationWeight(Goal::RightHand, 0.0f);
        return;
    }
    for (Goal g : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot}) {
        a->SetIKPositionWeight(g, 1.0f);
        a->SetIKRotationWeight(g, 1.0f);
    }
    Pin(*a, Goal::LeftHand, IKPoints.leftHand);
    // A signed speed of -3 stops here with only the left hand given a target; -0.5 goes on to the
    // others.
    if (speed <= kBackwards) return;
    Pin(*a, Goal::RightHand, IKPoints.rightHand);
    Pin(*a, Goal::RightFoot, IKPoints.rightFoot);
    const BikeControl* bike = BikeScript.Get();
    // Tests the bicycle's own speed, not the signed copy: at 3 the right foot is pinned and the
    // left gets no target.
    if (bike && bike->speed > kLeftFootSpeed) Pin(*a, Goal::LeftFoot, IKPoints.leftFoot);
}

void BikeAnimation::PlayerCrash() {
    // Set first, as it stops FixedUpdate from replacing the saved velocity with that of the
    // stopped bicycle.
    if (BikeControl* bike = BikeScript.Get()) bike->crash = true;
    ikActive = false;
    // A rider already thrown off has no parent, so a repeated call does not play the sound again.
    // The true keeps its world pose as it is detached.
    if (transform().parent()) {
        if (fw::AudioSource* sound = crashSound.Get()) sound->Play();
        transform().SetParent(nullptr, true);
    }
    // Leaves the bones to the ragdoll, and makes Update and OnAnimatorIK return early.
    if (fw::Animator* a = animator.Get()) a->SetEnabled(false);
    // Thrown off, not dropped onto the frame: the parts pass through the bicycle and carry on
    // at the speed they rode at.
    IgnoreBicycle(gameObject(), myBike.Get(), true);
    DisableRagdoll(true);
    // Comes after the ragdoll is switched on, so the velocity goes to bodies that are free to
    // move.
    for (fw::Rigidbody* part : gameObject().GetComponentsInChildren<fw::Rigidbody>()) part->SetVelocity(rideVelocity_);
    Invoke("InvokePlayer", kRecoverySeconds);
}

void BikeAnimation::InvokePlayer() {
    ikActive = true;
    DisableRagdoll(false);
    IgnoreBicycle(gameObject(), myBike.Get(), false);
    if (fw::Animator* a = animator.Get()) a->SetEnabled(true);
    BikeControl* bike = BikeScript.Get();
    if (bike && bike->bikeSetting.MainBody) {
        // The false drops the world pose where the rider landed; the two calls below then restore
        // the seat pose saved in Start. Without a MainBody the rider stays detached, yet the rest
        // of the recovery still runs.
        transform().SetParent(&bike->bikeSetting.MainBody->transform(), false);
        transform().SetLocalPosition(myPosition);
        transform().SetLocalRotation(myRotation);
    }
    if (GameManager* ride = GameManager::instance.Get()) ride->ResetCar(1);
    // Lets FixedUpdate save the velocity again, ready for the next crash.
    if (bike) bike->crash = false;
}
