#include "riders/SwingingHammer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

FW_REFLECT(SwingingHammer) {
    d.Field("period", &SwingingHammer::period);
    d.Field("amplitude", &SwingingHammer::amplitude);
    d.Field("phase", &SwingingHammer::phase);
    d.Field("armLength", &SwingingHammer::armLength);
    d.Field("headSize", &SwingingHammer::headSize);
    d.Field("hits", &SwingingHammer::hits);
}

namespace {
constexpr float kTau = 6.28318530718f;
std::vector<SwingingHammer*>& Live() {
    static std::vector<SwingingHammer*> live;
    return live;
}
}  // namespace

const std::vector<SwingingHammer*>& SwingingHammer::All() { return Live(); }

void SwingingHammer::OnEnable() { Live().push_back(this); }

void SwingingHammer::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The arm's object sits on the hinge, its -y down the arm and its z along the hinge's axis.
void SwingingHammer::Start() {
    body_ = GetComponent<fw::Rigidbody>();
    if (!placed_) {
        builtAt_ = fw::Time::time();
        pivot_ = transform().position();
        rest_ = transform().rotation();
        placed_ = true;
    }
    transform().SetRotation(rest_ * fw::AngleAxis(AngleAt(fw::Time::time()), fw::vec::kForward));
}

float SwingingHammer::AngleAt(float t) const {
    const float p = std::max(period, 0.05f);
    // Each ride's hammers swing alike from its start, whatever the clock read when it was built.
    const float since = t - std::max(builtAt_, 0.0f);
    return amplitude * std::sin(kTau * (since + phase) / p);
}

fw::Vec3 SwingingHammer::HeadAt(float t) const {
    const fw::Vec3 origin = placed_ ? pivot_ : transform().position();
    const fw::Quat rest = placed_ ? rest_ : transform().rotation();
    return origin + rest * fw::AngleAxis(AngleAt(t), fw::vec::kForward) * fw::Vec3(0.0f, -armLength, 0.0f);
}

bool SwingingHammer::Sweeps(fw::Vec3 point, float radius, float height, float t) const {
    const fw::Vec3 head = HeadAt(t);
    // The head as a ball round its box: a little generous, which is the safe side.
    const float reach = 0.5f * std::max(headSize.x, headSize.y);
    if (head.y - reach > point.y + height || head.y + reach < point.y) return false;
    const float dx = head.x - point.x, dz = head.z - point.z;
    const float r = radius + reach;
    return dx * dx + dz * dz < r * r;
}

void SwingingHammer::FixedUpdate() {
    if (!body_) return;
    // Where it must be at the end of this step, so the body carries that speed into what it meets.
    const float t = fw::Time::time() + fw::Time::deltaTime();
    body_->MoveRotation(rest_ * fw::AngleAxis(AngleAt(t), fw::vec::kForward));
}

void SwingingHammer::OnCollisionEnter(fw::Collision&) { ++hits; }
