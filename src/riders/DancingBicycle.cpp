#include "riders/DancingBicycle.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"

FW_REFLECT(DancingBicycle) {
    d.Field("animator", &DancingBicycle::animator);
    d.Field("backWheelContact", &DancingBicycle::backWheelContact);
    d.Field("hopHeight", &DancingBicycle::hopHeight);
    d.Field("hopsPerSecond", &DancingBicycle::hopsPerSecond);
    d.Field("spinDegreesPerSecond", &DancingBicycle::spinDegreesPerSecond);
    d.Field("wheelieAngle", &DancingBicycle::wheelieAngle);
    d.Field("waveDegrees", &DancingBicycle::waveDegrees);
    d.Field("wavesPerSecond", &DancingBicycle::wavesPerSecond);
    d.Property("danceTime", [](const DancingBicycle& b) { return b.danceTime(); }, nullptr);
}

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void DancingBicycle::Start() {
    if (!animator) animator = GetComponent<fw::Animator>();
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void DancingBicycle::Update() {
    const int state = animator ? animator->GetInteger("state") : -1;
    if (state != playing_) {
        playing_ = state;
        danceTime_ = 0.0f;
    }
    danceTime_ += fw::Time::deltaTime();
    Pose(state, danceTime_);
}

void DancingBicycle::Pose(int state, float t) {
    float lift = 0.0f;       // m, straight up
    fw::Quat turn{1, 0, 0, 0};  // about the back tyre's contact, in the rest frame
    switch (state) {
        case 0: {
            // Up and down in arcs, the front coming up a little first as a rider pulls the bars.
            const float phase = hopsPerSecond * t;
            lift = hopHeight * std::abs(std::sin(0.5f * kTwoPi * phase));
            turn = fw::AngleAxis(-8.0f * std::sin(kTwoPi * phase), {1, 0, 0});
            break;
        }
        case 1:
            // Yaw about the upright through the back tyre, front wheel held up.
            turn = fw::AngleAxis(spinDegreesPerSecond * t, {0, 1, 0}) * fw::AngleAxis(-wheelieAngle, {1, 0, 0});
            break;
        case 2: {
            const float wave = std::sin(kTwoPi * wavesPerSecond * t);
            const float bob = 0.5f + 0.5f * std::sin(2.0f * kTwoPi * wavesPerSecond * t);
            turn = fw::AngleAxis(waveDegrees * wave, {0, 0, 1}) *
                   fw::AngleAxis(-wheelieAngle * (0.6f + 0.4f * bob), {1, 0, 0});
            break;
        }
        default: break;
    }
    // Turning about the contact point keeps the back tyre on the ground while the rest moves.
    const fw::Vec3 offset = backWheelContact - fw::Rotate(turn, backWheelContact) + fw::Vec3(0.0f, lift, 0.0f);
    transform().SetLocalPosition(restPosition_ + fw::Rotate(restRotation_, offset));
    transform().SetLocalRotation(restRotation_ * turn);
}
