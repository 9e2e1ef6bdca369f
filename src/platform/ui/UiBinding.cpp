/*
 * Turns a stored binding into a call at the moment a control is used. Invoke and InvokeWith both
 * go through Call, which resolves the target, then the operation by name, then its argument count,
 * logging and returning at the first step that fails, so the rest of a list still runs.
 */
#include "platform/ui/UiBinding.h"

#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fw {
namespace {

void Call(const UiBinding& b, const Value& arg, const std::string& source) {
    Behaviour* target = b.target.Get();
    if (!target) {
        log::Error("{}: the target of \"{}\" is missing", source, b.operation);
        return;
    }
    const OpInfo* op = target->Type().FindOp(b.operation);
    if (!op) {
        log::Error("{}: {} on {} has no operation \"{}\"", source, target->Type().Name(),
                   target->gameObject().Path(), b.operation);
        return;
    }
    if (op->arity > 1) {
        log::Error("{}: {}.{} takes {} arguments; a binding passes at most one", source,
                   target->Type().Name(), b.operation, op->arity);
        return;
    }
    // Only ValueError is caught here; another exception type would leave Call and end the list.
    try {
        // An operation without parameters gets an empty span, so a value from InvokeWith is
        // dropped without a log entry.
        if (op->arity == 1)
            op->call(static_cast<Component*>(target), std::span<const Value>(&arg, 1));
        else
            op->call(static_cast<Component*>(target), {});
    } catch (const ValueError& e) {
        log::Error("{}: {}.{}: {}", source, target->Type().Name(), b.operation, e.what());
    }
}

}  // namespace

void UiBinding::Invoke(const std::string& source) const { Call(*this, arg, source); }

void UiBinding::InvokeWith(const Value& value, const std::string& source) const { Call(*this, value, source); }

void InvokeAll(std::vector<UiBinding> bindings, const std::string& source) {
    for (const UiBinding& b : bindings) b.Invoke(source);
}

void InvokeAllWith(std::vector<UiBinding> bindings, const Value& value, const std::string& source) {
    for (const UiBinding& b : bindings) b.InvokeWith(value, source);
}

}  // namespace fw
