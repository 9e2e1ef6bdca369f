/*
 * Connects components to their object and to the engine. Identity queries go to the owning
 * GameObject, while enabling, timed calls and routines go to the Engine singleton, which keeps the
 * queues and decides which callbacks are due. A Behaviour itself holds only its flags, so a change
 * of `enabled_` takes effect through Engine::Refresh.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace fw {

// Every component has `enabled`. One that cannot be switched off (a Transform, a mesh filter)
// reads true; writing true to it does nothing and writing false is refused.
FW_REFLECT(Component) {
    d.Property(
        "enabled",
        [](const Component& c) {
            const auto* b = dynamic_cast<const Behaviour*>(&c);
            return !b || b->enabled();
        },
        [](Component& c, bool v) {
            if (auto* b = dynamic_cast<Behaviour*>(&c))
                b->SetEnabled(v);
            else if (!v)
                throw ValueError(c.Type().Name() + " cannot be disabled");
        });
}

FW_REFLECT(Behaviour) {}

// These dereference `gameObject_`, which is null until GameObject, its friend, fills it in, so a
// component's constructor must not call them.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the call because Refresh reads the flag to choose between OnEnable and
    // OnDisable.
    enabled_ = enabled;
    Engine::Get().Refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(const std::string& operation, float delay) {
    // A negative repeat marks a one-shot call; zero or more would make it repeat.
    Engine::Get().AddTimedCall(*this, operation, delay, -1.0f);
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float rate) {
    Engine::Get().AddTimedCall(*this, operation, delay, rate);
}

// A null operation matches whatever this component has scheduled, while the overload below passes
// a name to match.
void Behaviour::CancelInvoke() { Engine::Get().CancelTimedCalls(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) { Engine::Get().CancelTimedCalls(*this, &operation); }
bool Behaviour::IsInvoking() const { return Engine::Get().HasTimedCall(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& operation) const { return Engine::Get().HasTimedCall(*this, &operation); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().StopRoutinesOf(*this); }

}  // namespace fw
