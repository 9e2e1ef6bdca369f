/*
 * Wraps member pointers and accessors in closures over void* and Value, and stores them in a
 * TypeInfo so that callers can read, write and call members by name. The first call of a class's
 * StaticType() runs MakeType, which gets the base type, creates the TypeInfo and hands a Describer
 * to the block written after the macro. An operation runs through AddOp and Call, which convert
 * the arguments on the way in and the result on the way out. A namespace-scope bool calls
 * StaticType() during static initialisation, so describe blocks run without anyone asking for the
 * type.
 */
#pragma once
// Describing a class to the type registry, once, in its .cpp file:
//
//   FW_REFLECT(Counter) {
//       d.Field("count", &Counter::count);
//       d.Op("Add", &Counter::Add);
//       d.Static("instance", &Counter::instance);
//   }
//
// Plain records use FW_RECORD(Name) in the struct and FW_REFLECT_RECORD(Name) here.
#include <spdlog/fmt/fmt.h>

#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/Convert.h"
#include "platform/core/TypeInfo.h"

namespace fw {

// Needed only while the describe block runs: the closures capture member pointers, accessors or
// variable addresses by value, and not the Describer itself.
template <typename C>
class Describer {
public:
    explicit Describer(TypeInfo& t) : t_(t) {}

    /// A data member (of this class or a base).
    template <typename F, typename Owner>
    Describer& Field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        t_.AddField({name, typeid(F).name(),
                     [member](const void* p) -> Value { return Convert<F>::To(SelfConst(p).*member); },
                     [member](void* p, const Value& v) { AssignValue(Self(p).*member, v); }});
        return *this;
    }

    /// A field read and written through accessors: get(const C&) -> T, set(C&, T).
    template <typename G, typename S>
    Describer& Property(const char* name, G get, S set) {
        using T = std::decay_t<std::invoke_result_t<G, const C&>>;
        FieldInfo f{name, typeid(T).name(),
                    [get](const void* p) -> Value { return Convert<T>::To(get(SelfConst(p))); }, {}};
        // A nullptr setter leaves f.set empty, as Constant does for its entries.
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            f.set = [set, get](void* p, const Value& v) {
                // AssignValue writes into an existing T, so it gets the current value; whatever it
                // leaves untouched goes back unchanged through set.
                T x = get(SelfConst(p));
                AssignValue(x, v);
                set(Self(p), x);
            };
        t_.AddField(std::move(f));
        return *this;
    }

    /// A public operation: a member function, const or not.
    template <typename R, typename Owner, typename... A>
    Describer& Op(const char* name, R (Owner::*fn)(A...)) {
        static_assert(std::is_base_of_v<Owner, C>);
        AddOp<R, A...>(name, [fn](C& c, auto&&... a) -> decltype(auto) { return (c.*fn)(std::forward<decltype(a)>(a)...); });
        return *this;
    }
    template <typename R, typename Owner, typename... A>
    Describer& Op(const char* name, R (Owner::*fn)(A...) const) {
        static_assert(std::is_base_of_v<Owner, C>);
        AddOp<R, A...>(name, [fn](C& c, auto&&... a) -> decltype(auto) { return (c.*fn)(std::forward<decltype(a)>(a)...); });
        return *this;
    }

    /// A class-wide field. A static reference reads as its target; field.static turns that
    /// into "is it set".
    template <typename T>
    Describer& Static(const char* name, T* variable) {
        t_.AddStatic({name, [variable]() -> Value { return Convert<T>::To(*variable); },
                      [variable](const Value& v) { AssignValue(*variable, v); }});
        return *this;
    }

    /// A class-wide constant: scripts read it and cannot write it (an enumeration's values).
    template <typename T>
    Describer& Constant(const char* name, T value) {
        t_.AddStatic({name, [value]() -> Value { return Convert<T>::To(value); }, {}});
        return *this;
    }

private:
    // For a component, p must have been made from a Component*. Going back through Component lets
    // the compiler apply the offset between it and C, which a direct cast from void* would miss if
    // C has several bases. A record's p must point to the C itself.
    static C& Self(void* p) {
        if constexpr (std::is_base_of_v<Component, C>)
            return static_cast<C&>(*static_cast<Component*>(p));
        else
            return *static_cast<C*>(p);
    }
    static const C& SelfConst(const void* p) { return Self(const_cast<void*>(p)); }

    template <typename R, typename... A, typename Fn>
    void AddOp(const char* name, Fn fn) {
        std::string opName = name;
        // The count must match exactly, as a member pointer carries no default arguments: Add(int)
        // called with two values throws "Add takes 1 argument(s), got 2".
        t_.AddOp({name, static_cast<int>(sizeof...(A)), [fn, opName](void* p, std::span<const Value> args) -> Value {
                      if (args.size() != sizeof...(A))
                          throw ValueError(fmt::format("{} takes {} argument(s), got {}", opName, sizeof...(A), args.size()));
                      return Call<R, A...>(fn, Self(p), args, std::index_sequence_for<A...>{});
                  }});
    }

    template <typename R, typename... A, typename Fn, size_t... I>
    static Value Call(Fn& fn, C& self, [[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) {
        // Braces convert the arguments left to right, so the first bad one is reported. The tuple
        // owns decayed copies that live until the result is converted; a write through a reference
        // parameter changes only the copy, not the caller's Value.
        std::tuple<std::decay_t<A>...> converted{ConvertArg<std::decay_t<A>>(args[I], I)...};
        if constexpr (std::is_void_v<R>) {
            fn(self, std::get<I>(converted)...);
            return {};
        } else {
            return Convert<std::decay_t<R>>::To(fn(self, std::get<I>(converted)...));
        }
    }

    template <typename T>
    static T ConvertArg(const Value& v, size_t index) {
        // Adds the position, counted from 1, so index 0 reads "argument 1: ...". Exceptions other
        // than ValueError pass through unchanged.
        try {
            return Convert<T>::From(v);
        } catch (const ValueError& e) {
            throw ValueError(fmt::format("argument {}: {}", index + 1, e.what()));
        }
    }

    TypeInfo& t_;
};

namespace detail {

template <typename C>
TypeInfo* MakeType(const char* name, void (*describe)(Describer<C>&)) {
    const TypeInfo* base = nullptr;
    bool isComponent = std::is_base_of_v<Component, C>;
    // Asking for the base's StaticType() builds the base first, whatever order the static
    // initialisers run in.
    if constexpr (requires { typename C::Base; })
        if constexpr (!std::is_void_v<typename C::Base>) base = &C::Base::StaticType();
    auto* t = new TypeInfo(name, base, isComponent);
    if constexpr (std::is_base_of_v<Behaviour, C>) {
        // The type of &C::Update names the class that declares it, so it is a Behaviour pointer
        // only when nobody below Behaviour declares Update. An override inherited from a class in
        // between still sets the flag.
        t->hasUpdate = !std::is_same_v<decltype(&C::Update), void (Behaviour::*)()>;
        t->hasFixedUpdate = !std::is_same_v<decltype(&C::FixedUpdate), void (Behaviour::*)()>;
        t->hasLateUpdate = !std::is_same_v<decltype(&C::LateUpdate), void (Behaviour::*)()>;
    }
    if constexpr (std::is_base_of_v<Component, C> && std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
        t->addTo = [](GameObject& go) -> Component* { return go.AddComponent<C>(); };
    Describer<C> d(*t);
    describe(d);
    return t;
}

}  // namespace detail

// The last line ends in a function header, so the braces after the macro become the describe body.
// Class must be an unqualified name because it is pasted into Id. The body must not call its own
// StaticType(), whose static is still being initialised then.
#define FW_REFLECT_IMPL(Class, Id)                                                               \
    static void Id(::fw::Describer<Class>& d);                                                   \
    const ::fw::TypeInfo& Class::StaticType() {                                                  \
        static const ::fw::TypeInfo* t = ::fw::detail::MakeType<Class>(#Class, &Id);            \
        return *t;                                                                               \
    }                                                                                            \
    static const bool Id##_registered = (::fw::TypeInfo::Register(&Class::StaticType()), true); \
    static void Id([[maybe_unused]] ::fw::Describer<Class>& d)

#define FW_REFLECT(Class) FW_REFLECT_IMPL(Class, fw_describe_##Class)
#define FW_REFLECT_RECORD(Class) FW_REFLECT_IMPL(Class, fw_describe_##Class)

}  // namespace fw
