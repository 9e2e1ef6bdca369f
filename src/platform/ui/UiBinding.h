#pragma once
// UiBinding: what a control calls when it is used, wired by the scene builder: an operation of
// a component, by name, through the type registry, with an optional argument.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace fw {

struct UiBinding {
    Ref<Behaviour> target;
    std::string operation;
    Value arg;  ///< nil: no argument

    /// Calls the operation, passing `arg` when it takes one argument. A missing target or
    /// operation, or an argument that does not fit, is logged as an error naming `source`.
    void Invoke(const std::string& source) const;
    /// The same, passing `value` in place of `arg` (controls that report a value).
    void InvokeWith(const Value& value, const std::string& source) const;
};

/// Calls every binding of a list, in order. The list is copied first, so a binding may change it.
void InvokeAll(std::vector<UiBinding> bindings, const std::string& source);
void InvokeAllWith(std::vector<UiBinding> bindings, const Value& value, const std::string& source);

}  // namespace fw
