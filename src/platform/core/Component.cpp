#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(Component) {}

FW_REFLECT(Behaviour) {
    d.Property("enabled", [](const Behaviour& b) { return b.enabled(); },
               [](Behaviour& b, bool v) { b.SetEnabled(v); });
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Get().Refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(const std::string& operation, float delay) {
    Engine::Get().AddTimedCall(*this, operation, delay, -1.0f);
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float rate) {
    Engine::Get().AddTimedCall(*this, operation, delay, rate);
}

void Behaviour::CancelInvoke() { Engine::Get().CancelTimedCalls(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) { Engine::Get().CancelTimedCalls(*this, &operation); }
bool Behaviour::IsInvoking() const { return Engine::Get().HasTimedCall(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& operation) const { return Engine::Get().HasTimedCall(*this, &operation); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().StopRoutinesOf(*this); }

}  // namespace fw
