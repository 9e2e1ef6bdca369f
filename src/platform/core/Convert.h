#pragma once
// Convert<T>: between C++ field and argument types and Value.
//   numbers, bools, enums, strings; Vec2/Vec3 as vectors; Quat; Color as {r, g, b, a};
//   Ref<T> and object pointers as object links; asset pointers as their names;
//   std::vector / std::array as lists; reflected records as records (written field by field).
#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace fw {

template <typename T, typename = void>
struct Convert;

/// A NaN or an infinity (or a number too large for a float) in a field breaks whatever reads
/// it from then on: such values are refused where they come in.
inline float FiniteFloat(double d) {
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) throw ValueError(fmt::format("expected a finite number, got {}", d));
    return f;
}

inline Vec3 FiniteVector(Vec3 v) {
    if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
        throw ValueError(fmt::format("expected a finite vector, got ({}, {}, {})", v.x, v.y, v.z));
    return v;
}

/// A plain record: a struct that describes its fields with FW_RECORD.
template <typename T>
concept ReflectedRecord = requires { { T::StaticType() } -> std::same_as<const TypeInfo&>; } &&
                          !std::is_base_of_v<Component, T>;

/// Writes `v` into `target`; records take only the fields the value names.
template <typename T>
void AssignValue(T& target, const Value& v) {
    if constexpr (requires { Convert<T>::Assign(target, v); })
        Convert<T>::Assign(target, v);
    else
        target = Convert<T>::From(v);
}

template <>
struct Convert<bool> {
    static Value To(bool b) { return b; }
    static bool From(const Value& v) { return v.AsBool(); }
};

namespace detail {
/// `v` as an integer of type T; a number T cannot hold is an error, never a wrap.
template <typename T>
T IntegerIn(const Value& v) {
    const int64_t i = v.AsInt();
    if (!std::in_range<T>(i))
        throw ValueError(fmt::format("expected an integer from {} to {}, got {}", std::numeric_limits<T>::min(),
                                     std::numeric_limits<T>::max(), i));
    return static_cast<T>(i);
}
}  // namespace detail

template <typename T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Value To(T i) { return static_cast<int64_t>(i); }
    static T From(const Value& v) { return detail::IntegerIn<T>(v); }
};

template <typename T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Value To(T e) { return static_cast<int64_t>(e); }
    static T From(const Value& v) { return static_cast<T>(detail::IntegerIn<std::underlying_type_t<T>>(v)); }
};

template <typename T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Value To(T f) { return static_cast<double>(f); }
    /// Scripts and data never hand a field NaN or infinity, nor a number beyond T's range.
    static T From(const Value& v) {
        const double d = v.AsNumber();
        if (!std::isfinite(d)) throw ValueError(fmt::format("expected a finite number, got {}", d));
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw ValueError(fmt::format("expected a finite number within ±{}, got {}", std::numeric_limits<T>::max(), d));
        return static_cast<T>(d);
    }
};

/// A value passed through as it is (an operation whose result can be of any kind).
template <>
struct Convert<Value> {
    static Value To(const Value& v) { return v; }
    static Value From(const Value& v) { return v; }
};

template <>
struct Convert<std::string> {
    static Value To(const std::string& s) { return s; }
    static std::string From(const Value& v) { return v.AsString(); }
};

template <>
struct Convert<Vec3> {
    static Value To(Vec3 x) { return x; }
    static Vec3 From(const Value& v) { return FiniteVector(v.AsVec3()); }
};

template <>
struct Convert<Vec2> {
    static Value To(Vec2 x) { return Vec3(x.x, x.y, 0.0f); }
    static Vec2 From(const Value& v) {
        Vec3 x = FiniteVector(v.AsVec3());
        return {x.x, x.y};
    }
};

template <>
struct Convert<Vec4> {
    static Value To(Vec4 x) { return Value::Record{{"x", x.x}, {"y", x.y}, {"z", x.z}, {"w", x.w}}; }
    static Vec4 From(const Value& v) {
        Quat q = v.AsQuat();  // the same x, y, z, w shape
        FiniteVector({q.x, q.y, q.z});
        FiniteFloat(q.w);
        return {q.x, q.y, q.z, q.w};
    }
};

template <>
struct Convert<Quat> {
    static Value To(Quat q) { return q; }
    static Quat From(const Value& v) {
        const Quat q = v.AsQuat();
        FiniteVector({q.x, q.y, q.z});
        FiniteFloat(q.w);
        return q;
    }
};

template <>
struct Convert<Color> {
    static Value To(Color c) { return Value::Record{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
    static Color From(const Value& v) {
        Color c;
        Assign(c, v);
        return c;
    }
    static void Assign(Color& c, const Value& v) {
        if (auto l = v.If<Value::List>(); l && (l->size() == 3 || l->size() == 4)) {
            c = {float((*l)[0].AsNumber()), float((*l)[1].AsNumber()), float((*l)[2].AsNumber()),
                 l->size() == 4 ? float((*l)[3].AsNumber()) : 1.0f};
            return;
        }
        for (auto& [k, x] : v.AsRecord()) {
            float f = float(x.AsNumber());
            if (k == "r" || k == "1") c.r = f;
            else if (k == "g" || k == "2") c.g = f;
            else if (k == "b" || k == "3") c.b = f;
            else if (k == "a" || k == "4") c.a = f;
            else throw ValueError(fmt::format("a colour has no field \"{}\"", k));
        }
    }
};

namespace detail {
ObjectValue ToObjectValue(Object* o);
/// The object or component of type `type` that a link value names; throws when it names none.
Object* ResolveObject(const Value& v, const TypeInfo* type, bool wantGameObject);
}  // namespace detail

template <typename T>
struct Convert<Ref<T>> {
    static Value To(const Ref<T>& r) {
        T* p = r.Get();
        return p ? Value(detail::ToObjectValue(p)) : Value();
    }
    static Ref<T> From(const Value& v) {
        if constexpr (std::is_same_v<T, GameObject>)
            return static_cast<GameObject*>(detail::ResolveObject(v, nullptr, true));
        else
            return static_cast<T*>(detail::ResolveObject(v, &T::StaticType(), false));
    }
};

template <typename T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static Value To(T* p) { return Convert<Ref<T>>::To(p); }
    static T* From(const Value& v) { return Convert<Ref<T>>::From(v).Get(); }
};

template <typename T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static Value To(const T* a) { return a ? Value(a->Name()) : Value(); }
    static T* From(const Value& v) {
        if (v.IsNil()) return nullptr;
        T* a = Assets::Find<T>(v.AsString());
        if (!a) throw ValueError(fmt::format("there is no asset called \"{}\"", v.AsString()));
        return a;
    }
};

template <typename T>
struct Convert<const T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static Value To(const T* a) { return Convert<T*>::To(a); }
    static const T* From(const Value& v) { return Convert<T*>::From(v); }
};

template <typename T>
struct Convert<std::vector<T>> {
    static Value To(const std::vector<T>& xs) {
        Value::List l;
        l.reserve(xs.size());
        for (auto& x : xs) l.push_back(Convert<T>::To(x));
        return l;
    }
    static std::vector<T> From(const Value& v) {
        std::vector<T> out;
        for (auto& x : v.AsList()) {
            out.emplace_back();
            AssignValue(out.back(), x);
        }
        return out;
    }
};

template <typename T, size_t N>
struct Convert<std::array<T, N>> {
    static Value To(const std::array<T, N>& xs) {
        Value::List l;
        for (auto& x : xs) l.push_back(Convert<T>::To(x));
        return l;
    }
    static std::array<T, N> From(const Value& v) {
        std::array<T, N> out{};
        Assign(out, v);
        return out;
    }
    static void Assign(std::array<T, N>& out, const Value& v) {
        auto& l = v.AsList();
        if (l.size() != N) throw ValueError(fmt::format("expected a list of {}, got {}", N, l.size()));
        for (size_t i = 0; i < N; ++i) AssignValue(out[i], l[i]);
    }
};

template <ReflectedRecord T>
struct Convert<T> {
    static Value To(const T& r) {
        Value::Record out;
        for (const FieldInfo* f : T::StaticType().AllFields()) out.emplace_back(f->name, f->get(&r));
        return out;
    }
    static T From(const Value& v) {
        T r{};
        Assign(r, v);
        return r;
    }
    static void Assign(T& r, const Value& v) {
        for (auto& [k, x] : v.AsRecord()) {
            const FieldInfo* f = T::StaticType().FindField(k);
            if (!f || !f->set)
                throw ValueError(fmt::format("{} has no writable field \"{}\"", T::StaticType().Name(), k));
            f->set(&r, x);
        }
    }
};

}  // namespace fw
