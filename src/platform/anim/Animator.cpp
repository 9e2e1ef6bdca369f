/*
 * Keeps an animator's named parameters and the IK goals of its four limbs, and runs the
 * yearly-frame pass that uses them. Access by name walks the parameter list and checks the type;
 * ParameterId turns a name into an index that At checks again on each read. OnEnable and OnDisable
 * maintain one shared list of live animators, which RunIKPasses walks from an engine hook. For
 * each animator the pass poses the rig, calls the OnAnimatorIK handlers, then solves the limbs
 * onto the goals. Goals are not cleared between passes, so a weight holds until it is set again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/ProceduralRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

namespace fw {

FW_REFLECT(Animator) {
    // No setter is given: values are written through the typed Set operations below, which check
    // the parameter's type.
    d.Property("parameters", [](const Animator& a) { return Value(a.ParameterValues()); }, nullptr);
    d.Op("SetFloat", &Animator::SetFloat);
    d.Op("SetInteger", &Animator::SetInteger);
    d.Op("SetBool", &Animator::SetBool);
    d.Op("SetTrigger", &Animator::SetTrigger);
    d.Op("ResetTrigger", &Animator::ResetTrigger);
    // Reading goes through GetParameter alone: it refuses an unknown name where the typed
    // getters would answer 0.
    d.Op("GetParameter", &Animator::GetParameter);
    d.Op("SetIKPosition", &Animator::SetIKPosition);
    d.Op("SetIKRotation", &Animator::SetIKRotation);
    d.Op("SetIKPositionWeight", &Animator::SetIKPositionWeight);
    d.Op("SetIKRotationWeight", &Animator::SetIKRotationWeight);
    d.Op("GetIKPosition", &Animator::GetIKPosition);
    d.Op("GetIKRotation", &Animator::GetIKRotation);
    d.Op("GetIKPositionWeight", &Animator::GetIKPositionWeight);
    d.Op("GetIKRotationWeight", &Animator::GetIKRotationWeight);
}

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

// Must stay in the order of AvatarIKGoal, because the index is cast to and from the enum: index 2
// is LeftHand in both.
constexpr std::array<const char*, 4> kGoalNames{"LeftFoot", "RightFoot", "LeftHand", "RightHand"};

// The animators that are switched on, in the order they came on.
std::vector<Ref<Animator>>& Live() {
    // Built on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static std::vector<Ref<Animator>> live;
    return live;
}

// NaN reads as no pull toward the goal.
float Weight(float w) { return w > 0.0f ? std::min(w, 1.0f) : 0.0f; }

}  // namespace

void Animator::AddParameter(const std::string& name, AnimatorParameterType type) {
    for (const Parameter& p : parameters_) {
        if (p.name != name) continue;
        if (p.type != type)
            log::Warning("Animator on \"{}\": \"{}\" is already a {} parameter, not made a {}", this->name(), name,
                         TypeName(p.type), TypeName(type));
        return;
    }
    // Parameters are only appended, so an index from ParameterId keeps naming the same one. A
    // Parameter pointer does not last that way: growth may move the storage, so don't hold one
    // across this call.
    parameters_.push_back({name, type});
}

const Animator::Parameter* Animator::Find(const std::string& name, AnimatorParameterType type) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) {
            // Names are unique in the list, so a match of the wrong type ends the search and goes
            // on to the warning.
            if (p.type == type) return &p;
            break;
        }
    WarnOnce(name, type);
    return nullptr;
}

Animator::Parameter* Animator::Find(const std::string& name, AnimatorParameterType type) {
    // The cast is sound because this overload runs only on a non-const animator.
    return const_cast<Parameter*>(std::as_const(*this).Find(name, type));
}

void Animator::WarnOnce(const std::string& name, AnimatorParameterType wanted) const {
    // A motion asks every frame; one line says it.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    // Only the name is remembered, not the type wanted: asking for "speed" as an int and then as a
    // bool logs the first request alone. The list is mutable so that the const getters can add to
    // it.
    warned_.push_back(name);
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    if (it == parameters_.end())
        log::Warning("Animator on \"{}\": no parameter \"{}\"", this->name(), name);
    else
        log::Warning("Animator on \"{}\": \"{}\" is a {} parameter, not a {}", this->name(), name, TypeName(it->type),
                     TypeName(wanted));
}

// The result tells whether a parameter of this name and type exists, not whether its value
// changed. The other setters answer the same way.
bool Animator::SetFloat(const std::string& name, float value) {
    Parameter* p = Find(name, AnimatorParameterType::Float);
    if (p) p->floatValue = value;
    return p != nullptr;
}

bool Animator::SetInteger(const std::string& name, int value) {
    Parameter* p = Find(name, AnimatorParameterType::Int);
    if (p) p->intValue = value;
    return p != nullptr;
}

bool Animator::SetBool(const std::string& name, bool value) {
    Parameter* p = Find(name, AnimatorParameterType::Bool);
    if (p) p->boolValue = value;
    return p != nullptr;
}

bool Animator::SetTrigger(const std::string& name) {
    Parameter* p = Find(name, AnimatorParameterType::Trigger);
    // Triggers share boolValue with bools; the type check in Find is what stops SetBool from
    // setting one.
    if (p) p->boolValue = true;
    return p != nullptr;
}

bool Animator::ResetTrigger(const std::string& name) {
    Parameter* p = Find(name, AnimatorParameterType::Trigger);
    if (p) p->boolValue = false;
    return p != nullptr;
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    // The name is resolved before the animator's state is looked at, so an unknown trigger is
    // warned about even while the animator is off.
    return ConsumeTrigger(ParameterId(name, AnimatorParameterType::Trigger));
}

Value Animator::GetParameter(const std::string& name) const {
    // Walks the list itself instead of calling Find, since the caller names no type to match.
    for (const Parameter& p : parameters_) {
        if (p.name != name) continue;
        // Each case returns the field that its type uses. Reading a trigger here does not consume
        // it.
        switch (p.type) {
            case AnimatorParameterType::Float: return p.floatValue;
            case AnimatorParameterType::Int: return p.intValue;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger: return p.boolValue;
        }
    }
    throw ValueError(fmt::format("the animator on \"{}\" has no parameter \"{}\"", this->name(), name));
}

AnimatorParameterId Animator::ParameterId(const std::string& name, AnimatorParameterType type) const {
    const Parameter* p = Find(name, type);
    // The distance from the start of the storage is the index: the third parameter gives 2. A
    // failed lookup gives -1, which tests false as an id.
    return {p ? static_cast<int>(p - parameters_.data()) : -1};
}

const Animator::Parameter* Animator::At(AnimatorParameterId id, AnimatorParameterType type) const {
    // An empty id is refused first, so the cast to size_t below never sees a negative index. An id
    // carries no owner, so one from another animator is refused only when its index or type does
    // not fit here. Unlike Find, a miss logs nothing.
    if (!id || id.index >= static_cast<int>(parameters_.size())) return nullptr;
    const Parameter& p = parameters_[static_cast<size_t>(id.index)];
    return p.type == type ? &p : nullptr;
}

float Animator::GetFloat(AnimatorParameterId id) const {
    const Parameter* p = At(id, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

int Animator::GetInteger(AnimatorParameterId id) const {
    const Parameter* p = At(id, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

bool Animator::GetBool(AnimatorParameterId id) const {
    const Parameter* p = At(id, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

bool Animator::ConsumeTrigger(AnimatorParameterId id) {
    auto* p = const_cast<Parameter*>(At(id, AnimatorParameterType::Trigger));
    // All the tests come before the clear, so a trigger refused because the animator is off stays
    // set.
    if (!p || !p->boolValue || !isActiveAndEnabled()) return false;
    p->boolValue = false;
    return true;
}

Value::Record Animator::ParameterValues() const {
    Value::Record out;
    // The names come from the list itself, so GetParameter finds each one and does not throw.
    for (const Parameter& p : parameters_) out.emplace_back(p.name, GetParameter(p.name));
    return out;
}

const char* Animator::IKGoalName(AvatarIKGoal goal) {
    const auto i = static_cast<size_t>(goal);
    return i < kGoalNames.size() ? kGoalNames[i] : "?";
}

AvatarIKGoal Animator::IKGoalByName(const std::string& name) {
    // The match is exact, including case.
    for (size_t i = 0; i < kGoalNames.size(); ++i)
        if (name == kGoalNames[i]) return static_cast<AvatarIKGoal>(i);
    throw ValueError(fmt::format("an IK goal is \"LeftHand\", \"RightHand\", \"LeftFoot\" or \"RightFoot\", not \"{}\"", name));
}

Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) { return const_cast<IKGoal&>(std::as_const(*this).Goal(goal)); }

const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const {
    const auto i = static_cast<size_t>(goal);
    // A negative value becomes a huge size_t, so this one comparison catches both ends of the
    // range. Every IK setter and getter passes through here and throws alike.
    if (i >= ik_.size()) throw ValueError(fmt::format("there is no IK goal {}", i));
    return ik_[i];
}

// Positions and rotations are stored as given; ProceduralRig::Reach skips one that is not finite.
void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position) { Goal(goal).position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quat rotation) { Goal(goal).rotation = rotation; }
// Weights are clamped on the way in: 1.5 is stored as 1 and -0.2 as 0.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Weight(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Weight(weight); }
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
Quat Animator::GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

void Animator::OnEnable() {
    // The pass joins the frame with the first animator, so a run without any pays nothing.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddHook(HookPhase::Animation, [] { RunIKPasses(); });
    }
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<Animator>& a) { return !a; }), live.end());
    // Nothing looks for a duplicate, so an OnDisable must come between two OnEnable calls, or the
    // animator would get two passes a frame.
    live.push_back(this);
}

void Animator::OnDisable() {
    auto& live = Live();
    // Drops this animator and also any entry whose object is gone.
    live.erase(std::remove_if(live.begin(), live.end(), [this](const Ref<Animator>& a) { return !a || a.Get() == this; }),
               live.end());
}

void Animator::RunIKPasses() {
    // A pass may switch animators on or off, or destroy them: walk a copy and look again each time.
    const std::vector<Ref<Animator>> animators = Live();
    // Declared outside the loop so its storage is reused from one animator to the next.
    std::vector<Ref<Behaviour>> receivers;
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        // The rig's motions first, then the handlers set this frame's goals, then the limbs reach.
        const Ref<ProceduralRig> rig = a->GetComponent<ProceduralRig>();
        if (rig) rig->Animate(*a, Time::deltaTime());
        receivers.clear();
        // The behaviours are gathered before any is called, because a handler may add or remove
        // components and upset the list being walked. The animator is itself a Behaviour and is
        // left out.
        for (const auto& c : a->gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != a) receivers.emplace_back(b);
        // Each handler may destroy or switch off the animator or a later receiver, so both are
        // tested before every call. The test of ref must come first, as a is a raw pointer that
        // may no longer be valid.
        for (const Ref<Behaviour>& b : receivers)
            if (ref && a->isActiveAndEnabled() && b && b->isActiveAndEnabled()) b->OnAnimatorIK(0);
        // The handlers may also have removed the rig or the animator, hence the same tests again
        // before the limbs are solved.
        if (rig && ref && a->isActiveAndEnabled()) rig->ApplyIK(*a);
    }
}

}  // namespace fw
