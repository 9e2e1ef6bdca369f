/*
 * Computes each pose from the clock instead of adding a step per frame, so skipped or uneven
 * frames leave no drift. Start records the rest pose and Update places the object relative to it,
 * so Start has to run first, with the object still at rest.
 */
#include "content/world/WorldMotions.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

FW_REFLECT(Spin) {
    d.Field("degreesPerSecond", &Spin::degreesPerSecond);
    d.Field("bobHeight", &Spin::bobHeight);
    d.Field("bobPerSecond", &Spin::bobPerSecond);
}

FW_REFLECT(Sway) {
    d.Field("degrees", &Sway::degrees);
    d.Field("perSecond", &Sway::perSecond);
}

FW_REFLECT(WaterSurface) {
    d.Field("drift", &WaterSurface::drift);
    d.Field("swell", &WaterSurface::swell);
}

namespace {
constexpr float kTau = 6.28318530718f;
// Uses x and z only, so moving up and down leaves the phase alone. The result lies from 0 to below
// 10: x = 10, z = 10 gives 10.8, hence 0.8.
float PhaseOf(fw::Vec3 p) { return std::fmod(std::abs(p.x * 0.37f + p.z * 0.71f), 10.0f); }
}  // namespace

void Spin::Start() {
    rest_ = transform().localPosition();
    restWorld_ = transform().position();
    phase_ = PhaseOf(restWorld_);
    if (auto* r = GetComponent<fw::MeshRenderer>()) drawDistance_ = r->drawDistance;
}

bool Spin::OutOfSight() const {
    if (drawDistance_ <= 0.0f) return false;
    const fw::Camera* camera = fw::Camera::main();
    if (!camera) return false;
    // A little past the distance, so it is already turning as it comes into view.
    const float reach = drawDistance_ + 5.0f;
    const fw::Vec3 d = camera->transform().position() - restWorld_;
    return d.x * d.x + d.y * d.y + d.z * d.z > reach * reach;
}

void Spin::Update() {
    if (OutOfSight()) return;
    const float t = fw::Time::time() + phase_;
    transform().SetLocalEulerAngles({0.0f, std::fmod(t * degreesPerSecond, 360.0f), 0.0f});
    transform().SetLocalPosition(rest_ + fw::Vec3(0.0f, bobHeight * std::sin(kTau * bobPerSecond * t), 0.0f));
}

void Sway::Start() {
    rest_ = transform().localRotation();
    phase_ = PhaseOf(transform().position());
}

void Sway::Update() {
    const float t = fw::Time::time() + phase_;
    // The weights 0.7 and 0.3 add up to 1, so the swing stays within `degrees` either way.
    const float a = degrees * (0.7f * std::sin(kTau * perSecond * t) + 0.3f * std::sin(kTau * 2.3f * perSecond * t));
    transform().SetLocalRotation(rest_ * fw::Euler(0.0f, a, 0.0f));
}

void WaterSurface::Start() { restY_ = transform().localPosition().y; }

void WaterSurface::Update() {
    const float t = fw::Time::time();
    if (material) material->textureOffset = drift * t;
    fw::Vec3 p = transform().localPosition();
    // Works from restY_, not the current y, or the swell would add up frame after frame. At 0.25
    // turns per second one rise and fall takes 4 s.
    p.y = restY_ + swell * std::sin(kTau * 0.25f * t + PhaseOf(transform().position()));
    transform().SetLocalPosition(p);
}
