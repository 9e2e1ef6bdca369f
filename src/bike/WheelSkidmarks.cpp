/*
 * Turns one wheel's sideways slip into sections of the shared Skidmarks. Start looks up the root
 * object, the collider and the Skidmarks; FixedUpdate hands the index from its last AddSkidMark
 * call back in, which joins the sections into a trail.
 */
#include "bike/WheelSkidmarks.h"

#include <cmath>

#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

FW_REFLECT(WheelSkidmarks) {
    d.Field("skidCaller", &WheelSkidmarks::skidCaller);
    d.Field("startSlipValue", &WheelSkidmarks::startSlipValue);
    d.Field("skidmarks", &WheelSkidmarks::skidmarks);
    d.Field("lastSkidmark", &WheelSkidmarks::lastSkidmark);
    d.Field("wheel_col", &WheelSkidmarks::wheel_col);
}

void WheelSkidmarks::Start() {
    skidCaller = &transform().root().gameObject();
    wheel_col = GetComponent<fw::WheelCollider>();
    if (Skidmarks* marks = fw::FindObjectOfType<Skidmarks>())
        skidmarks = marks;
    else
        fw::log::Info("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::FixedUpdate() {
    fw::WheelHit hit;
    if (!wheel_col || !wheel_col->GetGroundHit(hit)) hit = fw::WheelHit{};  // no contact reads as zero
    const float slip = std::fabs(hit.sidewaysSlip);
    if (slip <= startSlipValue) {
        // Forgetting the index keeps the next slide from being joined to this one by a quad.
        lastSkidmark = -1;
        return;
    }
    if (!skidmarks) return;
    fw::Vec3 velocity(0.0f);
    if (skidCaller)
        if (auto* body = skidCaller->GetComponent<fw::Rigidbody>()) velocity = body->velocity();
    // At 10 m/s and a 0.02 s step the mark lies 0.4 m ahead of the contact point.
    const fw::Vec3 pos = hit.point + 2.0f * velocity * fw::Time::deltaTime();
    // Slip 0.5 gives intensity 0.25; from slip 2 upward AddSkidMark caps it at 1.
    lastSkidmark = skidmarks->AddSkidMark(pos, hit.normal, slip * 0.5f, lastSkidmark);
}
