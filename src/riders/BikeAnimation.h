#pragma once
// BikeAnimation: on the player's rider. Feeds the rider's animator from the bicycle every frame
// ("speed", "right", "grounded"), pins hands and feet to the bicycle in the IK pass, and runs
// the crash: the rider thrown off as a ragdoll, then put back 3 s later and the bicycle
// respawned.
#include "bike/BikeControl.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"
#include "platform/physics/Rigidbody.h"

/// The four pinning targets on the bicycle; an empty one leaves its goal where it was.
struct IKPointsClass {
    FW_RECORD(IKPointsClass)
    fw::Ref<fw::GameObject> rightHand;  ///< object link: right grip
    fw::Ref<fw::GameObject> leftHand;   ///< object link: left grip
    fw::Ref<fw::GameObject> rightFoot;  ///< object link: right pedal's foot goal
    fw::Ref<fw::GameObject> leftFoot;   ///< object link: left pedal's foot goal
};

class BikeAnimation : public fw::Behaviour {
    FW_COMPONENT(BikeAnimation, fw::Behaviour)

    fw::Ref<fw::Animator> animator;          ///< the rider's animator, taken at start
    bool ikActive = true;                    ///< hands and feet pinned; off from a crash to the recovery
    float RestTime = 5.0f;                   ///< s, not read
    IKPointsClass IKPoints;                  ///< the pinning targets
    fw::Ref<fw::GameObject> myBike;          ///< object link: the bicycle's root
    fw::Ref<fw::GameObject> player;          ///< object link: the rider's own object, taken at start
    fw::Ref<fw::GameObject> eventPoint;      ///< object link: not read
    fw::Ref<fw::AudioSource> crashSound;     ///< plays the crash sound
    fw::Ref<fw::Rigidbody> bikeRigidbody;    ///< the bicycle's body, taken at start; its speed throws the rider
    fw::Ref<BikeControl> BikeScript;         ///< the bicycle's controller, taken at start
    fw::Vec3 myPosition{0.0f};               ///< m, the rider's local position on the bicycle at start
    fw::Quat myRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the rider's local rotation on the bicycle at start
    float timer = 0.0f;                      ///< s, not read
    float steer = 0.0f;                      ///< -1..1, the lean sent as "right"
    float speed = 0.0f;                      ///< bicycle speed units, signed, sent as "speed"
    float groundedTime = 0.0f;               ///< hold-over of "grounded"; 2 counts down at 10 a second
    bool grounded = true;                    ///< sent as "grounded"

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

    void PlayerCrash();
    void InvokePlayer();
    /// true: the rider's parts fall and collide; false: inert, posed by the animator.
    void DisableRagdoll(bool active);

private:
    fw::Vec3 rideVelocity_{0.0f};  ///< m/s, the bicycle's before the last physics step: what a crash throws the rider with
};
