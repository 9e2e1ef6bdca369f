/*
 * Reads a loosely typed value as the type the caller wants and prints it for messages. Each As
 * method tests the stored alternative, converts from the few other forms it accepts, and otherwise
 * throws ValueError. TypeName and ToString give the text, which the errors use as well.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <spdlog/fmt/fmt.h>

#include "platform/core/GameObject.h"

namespace fw {
namespace {

// Being noreturn, it lets the accessors end with this call and no return value.
[[noreturn]] void Mismatch(const Value& v, const char* wanted) {
    throw ValueError(fmt::format("expected {}, got {}", wanted, v.TypeName()));
}

}  // namespace

// Strict: a number is not taken as true or false.
bool Value::AsBool() const {
    if (auto b = If<bool>()) return *b;
    Mismatch(*this, "a bool");
}

int64_t Value::AsInt() const {
    if (auto i = If<int64_t>()) return *i;
    if (auto d = If<double>()) {
        // 2^63 itself is a double but not an int64; converting it or anything past it is undefined.
        constexpr double kLimit = 9223372036854775808.0;
        // 3.0 gives 3; 3.5, infinity and NaN throw. The lower bound is inclusive because -2^63
        // does fit an int64.
        if (std::isfinite(*d) && std::floor(*d) == *d && *d >= -kLimit && *d < kLimit) return static_cast<int64_t>(*d);
        throw ValueError(fmt::format("expected an integer, got {}", *d));
    }
    Mismatch(*this, "an integer");
}

double Value::AsNumber() const {
    // Integers beyond 2^53 may be rounded, as a double cannot hold them all.
    if (auto i = If<int64_t>()) return static_cast<double>(*i);
    if (auto d = If<double>()) return *d;
    Mismatch(*this, "a number");
}

// The reference points into this value, so it is good only while the value lives and is not
// changed.
const std::string& Value::AsString() const {
    if (auto s = If<std::string>()) return *s;
    Mismatch(*this, "a string");
}

// Searches in order, so the first of two entries with the same name wins. A value that is not a
// record gives null, not an error.
const Value* Value::Find(const std::string& name) const {
    if (auto r = If<Record>())
        for (auto& [k, v] : *r)
            if (k == name) return &v;
    return nullptr;
}

Vec3 Value::AsVec3() const {
    if (auto v = If<Vec3>()) return *v;
    // A quaternion gives its x, y and z; w is dropped.
    if (auto q = If<Quat>()) return {q->x, q->y, q->z};
    if (Is<Record>()) {
        const Value *x = Find("x"), *y = Find("y"), *z = Find("z");
        // x and y are required and a missing z counts as 0. An entry that is there but not a
        // number throws from AsNumber.
        if (x && y) return {float(x->AsNumber()), float(y->AsNumber()), z ? float(z->AsNumber()) : 0.0f};
    }
    if (auto l = If<List>(); l && (l->size() == 2 || l->size() == 3))
        return {float((*l)[0].AsNumber()), float((*l)[1].AsNumber()), l->size() == 3 ? float((*l)[2].AsNumber()) : 0.0f};
    Mismatch(*this, "a vector");
}

Quat Value::AsQuat() const {
    if (auto q = If<Quat>()) return *q;
    if (Is<Record>()) {
        const Value *x = Find("x"), *y = Find("y"), *z = Find("z"), *w = Find("w");
        if (x && y && z && w)
            return Quat(float(w->AsNumber()), float(x->AsNumber()), float(y->AsNumber()), float(z->AsNumber()));
    }
    if (auto l = If<List>(); l && l->size() == 4)
        return Quat(float((*l)[3].AsNumber()), float((*l)[0].AsNumber()), float((*l)[1].AsNumber()),
                    float((*l)[2].AsNumber()));
    Mismatch(*this, "a quaternion");
}

ObjectValue Value::AsObject() const {
    if (auto o = If<ObjectValue>()) return *o;
    Mismatch(*this, "an object");
}

const Value::List& Value::AsList() const {
    if (auto l = If<List>()) return *l;
    Mismatch(*this, "a list");
}

const Value::Record& Value::AsRecord() const {
    if (auto r = If<Record>()) return *r;
    Mismatch(*this, "a record");
}

const char* Value::TypeName() const {
    // The cases follow the order of the alternatives in Value::Data, so the two must be changed
    // together.
    switch (data.index()) {
        case 0: return "nil";
        case 1: return "bool";
        case 2: return "int";
        case 3: return "number";
        case 4: return "string";
        case 5: return "vector";
        case 6: return "quaternion";
        case 7: return "object";
        case 8: return "list";
        case 9: return "record";
    }
    return "?";
}

std::string Value::ToString() const {
    struct V {
        std::string operator()(std::monostate) const { return "nil"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        // Shows six significant digits, so 0.1234567 prints as 0.123457 and close numbers can give
        // the same text.
        std::string operator()(double d) const { return fmt::format("{:g}", d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vec3 v) const { return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z); }
        std::string operator()(Quat q) const { return fmt::format("({:g}, {:g}, {:g}, {:g})", q.x, q.y, q.z, q.w); }
        std::string operator()(ObjectValue o) const { return o.object ? o.object->Path() : "nil"; }
        // Lists and records call ToString on their entries, so nested values print in full, as in
        // [1, {x=2}]. Strings are not quoted.
        std::string operator()(const List& l) const {
            std::string s = "[";
            for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].ToString();
            return s + "]";
        }
        std::string operator()(const Record& r) const {
            std::string s = "{";
            for (size_t i = 0; i < r.size(); ++i) s += (i ? ", " : "") + r[i].first + "=" + r[i].second.ToString();
            return s + "}";
        }
    };
    return std::visit(V{}, data);
}

}  // namespace fw
