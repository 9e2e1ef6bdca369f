/*
 * Passes the bicycle's speed, lean and ground contact to an animator every frame, smoothing the
 * last two.
 */
#include "riders/RideAnimatorFeed.h"

#include "bike/BikeControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

FW_REFLECT(RideAnimatorFeed) {
    d.Field("bike", &RideAnimatorFeed::bike);
    d.Field("animator", &RideAnimatorFeed::animator);
}

void RideAnimatorFeed::Start() {
    if (!animator) animator = GetComponent<fw::Animator>();
}

void RideAnimatorFeed::Update() {
    fw::Animator* a = animator.Get();
    BikeControl* b = bike.Get();
    if (!a || !b || !a->isActiveAndEnabled()) return;
    const float dt = fw::Time::deltaTime();
    // Reads grounded_ from the previous frame. At 50 or slower, or airborne, a lean of 1 fades out
    // in 0.1 s.
    steer_ = b->speed > 50.0f && grounded_ ? b->steer : fw::mathf::MoveTowards(steer_, 0.0f, 10.0f * dt);
    if (b->grounded) {
        groundedTime_ = 2.0f;
        grounded_ = true;
    } else {
        // Counting 2 down at 10 a second hides hops shorter than about 0.2 s.
        groundedTime_ = fw::mathf::MoveTowards(groundedTime_, 0.0f, 10.0f * dt);
        if (groundedTime_ <= 0.0f) grounded_ = false;
    }
    // The sign flips only when no forward gear is engaged and Backward is set.
    const float speed = b->currentGear > 0 ? b->speed : (b->Backward ? -b->speed : b->speed);
    a->SetFloat("speed", speed);
    a->SetFloat("right", steer_);
    a->SetBool("grounded", grounded_);
}
