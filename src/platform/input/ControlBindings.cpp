/*
 * Lets keys and axes hold down on-screen buttons, found by the operation they are wired to. Each
 * input phase, Update gathers the targets whose input is active, matches them to bound controls,
 * releases held buttons that no longer apply and presses new ones. Bindings and held presses share
 * one static state. Install hooks this into the engine, and repeated calls do nothing.
 */
#include "platform/input/ControlBindings.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScript.h"

namespace fw {
namespace {

struct Target {
    std::string componentClass;
    std::string operation;
    Value arg;
};

struct KeyBinding {
    std::vector<std::string> keys;
    Target target;
};

struct AxisBinding {
    std::string axis;
    float threshold;
    Target negative, positive;
};

struct Held {
    Ref<Button> button;
    int pointerId;  // kept apart, so a destroyed button's pointer can still be lifted
};

struct State {
    std::vector<KeyBinding> keys;
    std::vector<AxisBinding> axes;
    std::vector<Held> held;
};

State& S() {
    static State s;
    return s;
}

bool SameValue(const Value& a, const Value& b) {
    if (a.IsNil() || b.IsNil()) return a.IsNil() && b.IsNil();
    // Integers and floats compare as numbers, so 1 equals 1.0. Other values must match in type and
    // printed text.
    if (a.IsNumber() && b.IsNumber()) return a.AsNumber() == b.AsNumber();
    return a.TypeName() == std::string(b.TypeName()) && a.ToString() == b.ToString();
}

// A control wired to a subclass of the named component counts too.
bool SameClass(const std::string& bound, const std::string& wanted) {
    if (bound == wanted) return true;
    const TypeInfo* b = TypeInfo::ByName(bound);
    const TypeInfo* w = TypeInfo::ByName(wanted);
    // If either name is not registered, only an exact match of the names counts.
    return b && w && b->IsA(*w);
}

bool Matches(const ui::ControlBinding& cb, const Target& t) {
    return cb.operation == t.operation && SameClass(cb.targetClass, t.componentClass) &&
           (t.arg.IsNil() || SameValue(cb.arg, t.arg));
}

bool AnyHeld(const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return Input::GetKey(k); });
}

void LetGo(const Held& h) {
    // A living button is released through its script pointer. If the button is gone, its pointer
    // is lifted by id, so it doesn't stay down.
    if (Button* b = h.button.Get()) ui::Release(*b);
    else if (ui::IsPointerDown(h.pointerId)) ui::PointerUp(h.pointerId, {-1.0f, -1.0f});
}

}  // namespace

void ControlBindings::Bind(std::vector<std::string> keys, std::string componentClass, std::string operation,
                           Value arg) {
    // Unknown keys are logged and dropped while the others still work. This must run before the
    // names are moved into the binding, since the message uses them.
    std::erase_if(keys, [&](const std::string& k) {
        if (Input::IsKeyName(k)) return false;
        log::Error("ControlBindings: there is no key called \"{}\" (for {}.{})", k, componentClass, operation);
        return true;
    });
    if (keys.empty()) return;
    S().keys.push_back({std::move(keys), {std::move(componentClass), std::move(operation), std::move(arg)}});
}

void ControlBindings::BindAxis(std::string axis, float threshold, std::string componentClass,
                               std::string negativeOperation, std::string positiveOperation, Value negativeArg,
                               Value positiveArg) {
    S().axes.push_back({std::move(axis), threshold,
                        {componentClass, std::move(negativeOperation), std::move(negativeArg)},
                        {componentClass, std::move(positiveOperation), std::move(positiveArg)}});
}

void ControlBindings::Update() {
    State& s = S();
    std::vector<const Target*> wanted;
    for (const KeyBinding& b : s.keys)
        if (AnyHeld(b.keys)) wanted.push_back(&b.target);
    for (const AxisBinding& a : s.axes) {
        const float v = Input::GetAxisRaw(a.axis);
        // With a threshold of 0.5, -0.7 wants the negative target, 0.7 the positive one and
        // exactly 0.5 neither. The threshold should not be negative, or an axis at rest would want
        // both.
        if (v < -a.threshold) wanted.push_back(&a.negative);
        if (v > a.threshold) wanted.push_back(&a.positive);
    }
    // With nothing wanted but something still held, the rest must run to let it go.
    if (wanted.empty() && s.held.empty()) return;  // the common case: no walk over the scene

    // The first visible control wired to each wanted operation.
    std::vector<Button*> want;
    if (!wanted.empty()) {
        const std::vector<ui::ControlBinding> controls = ui::BoundControls(true);
        for (const Target* t : wanted)
            for (const ui::ControlBinding& cb : controls)
                if (Matches(cb, *t)) {
                    // Two inputs can lead to the same button; listing it once means it is pressed
                    // once and stays held until neither wants it.
                    if (std::find(want.begin(), want.end(), cb.button) == want.end()) want.push_back(cb.button);
                    break;
                }
    }

    // Let go of what is no longer wanted, hidden, gone, or already let go by someone else.
    std::erase_if(s.held, [&](const Held& h) {
        Button* b = h.button.Get();
        // Wanted alone is not enough: the button must still exist and still be held by our own
        // pointer.
        const bool keep = b && b->IsHeldBy(h.pointerId) && std::find(want.begin(), want.end(), b) != want.end();
        if (!keep) LetGo(h);
        return !keep;
    });
    for (Button* b : want) {
        // Presses come after the releases, and a button kept above is not pressed again.
        const bool holding = std::any_of(s.held.begin(), s.held.end(), [&](const Held& h) { return h.button == b; });
        // A covered or switched-off control is tried again next frame.
        if (!holding && ui::Press(*b)) s.held.push_back({b, ui::ScriptedPointerId(*b)});
    }
}

void ControlBindings::Clear() {
    State& s = S();
    // The holds are moved out and the state emptied before letting go, so anything a release sets
    // off finds no old bindings or holds.
    std::vector<Held> held = std::move(s.held);
    s = State{};
    for (const Held& h : held) LetGo(h);
}

void ControlBindings::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallInput();  // its BeginFrame must come first in the phase
    Engine::Get().AddHook(HookPhase::Input, [] { Update(); });
    // A reset forgets the holds without releasing them, but keeps the bindings.
    Engine::Get().AddHook(HookPhase::Reset, [] { S().held.clear(); });
}

}  // namespace fw
