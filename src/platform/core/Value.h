#pragma once
// Value: a loosely typed value that fields and operations are read, written and called with by
// name (scenario scripts, button bindings, timed calls, the inspector).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math/Types.h"

namespace fw {

class GameObject;
class Component;

/// A link to an object, and to one of its components when the value names one.
struct ObjectValue {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

/// Raised when a value does not fit where it is used; the message says what was expected.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Value {
    using List = std::vector<Value>;
    using Record = std::vector<std::pair<std::string, Value>>;
    using Data = std::variant<std::monostate, bool, int64_t, double, std::string, Vec3, Quat, ObjectValue, List, Record>;

    Data data;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data(b) {}
    Value(int i) : data(int64_t{i}) {}
    Value(int64_t i) : data(i) {}
    Value(float f) : data(double{f}) {}
    Value(double d) : data(d) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(Vec3 v) : data(v) {}
    Value(Quat q) : data(q) {}
    Value(ObjectValue o) : data(o) {}
    Value(List l) : data(std::move(l)) {}
    Value(Record r) : data(std::move(r)) {}

    bool IsNil() const { return std::holds_alternative<std::monostate>(data); }
    bool IsNumber() const { return std::holds_alternative<int64_t>(data) || std::holds_alternative<double>(data); }
    template <typename T>
    bool Is() const { return std::holds_alternative<T>(data); }
    template <typename T>
    const T* If() const { return std::get_if<T>(&data); }

    bool AsBool() const;
    int64_t AsInt() const;     ///< an integer, or a float with an integral value
    double AsNumber() const;   ///< any number
    const std::string& AsString() const;
    Vec3 AsVec3() const;       ///< a vector, or a record with x, y, z
    Quat AsQuat() const;       ///< a quaternion, or a record with x, y, z, w
    ObjectValue AsObject() const;
    const List& AsList() const;
    const Record& AsRecord() const;
    /// The entry of a record with that name, or null.
    const Value* Find(const std::string& name) const;

    const char* TypeName() const;  ///< "nil", "bool", "int", "number", "string", ...
    std::string ToString() const;  ///< for messages and the inspector
};

}  // namespace fw
