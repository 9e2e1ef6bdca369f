/*
 * Each frame moves `time` on first, then adds the curve's value times `speed` to the yaw: 0.5 at
 * speed 2 turns 1 degree.
 */
#include "riders/Rotator.h"

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

FW_REFLECT(Rotator) {
    d.Field("curve", &Rotator::curve);
    d.Field("speed", &Rotator::speed);
    d.Field("time", &Rotator::time);
}

void Rotator::Update() {
    time += fw::Time::deltaTime();
    const float v = curve.Evaluate(time);
    transform().SetEulerAngles({0.0f, transform().eulerAngles().y + v * speed, 0.0f});
}
