#pragma once
// The type registry: every component class (and every plain record) describes its fields and
// public operations once, by name. Timed calls, button bindings, the scenario harness and the
// developer inspector all go through it.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace fw {

class Component;

/// In a plain record's body (its fields are described with FW_REFLECT_RECORD in the .cpp).
#define FW_RECORD(Class) static const ::fw::TypeInfo& StaticType();

struct FieldInfo {
    std::string name;
    std::string typeName;                            ///< for the inspector
    std::function<Value(const void*)> get;           ///< takes the object (a Component* for components)
    std::function<void(void*, const Value&)> set;    ///< empty for read-only fields
};

struct OpInfo {
    std::string name;
    int arity = 0;
    std::function<Value(void*, std::span<const Value>)> call;
};

struct StaticInfo {
    std::string name;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base, bool isComponent);

    const std::string& Name() const { return name_; }
    const TypeInfo* Base() const { return base_; }
    bool IsComponent() const { return isComponent_; }
    bool IsA(const TypeInfo& other) const;

    /// Looked up on this type, then on its bases.
    const FieldInfo* FindField(const std::string& name) const;
    const OpInfo* FindOp(const std::string& name) const;
    const StaticInfo* FindStatic(const std::string& name) const;

    /// Every field, bases first, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }

    void AddField(FieldInfo f) { fields_.push_back(std::move(f)); }
    void AddOp(OpInfo o) { ops_.push_back(std::move(o)); }
    void AddStatic(StaticInfo s) { statics_.push_back(std::move(s)); }

    /// Makes a component of this type on an object (null for records and abstract types).
    std::function<Component*(class GameObject&)> addTo;

    // Which frame callbacks the class overrides; the engine only calls those.
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

    /// The registered type with this name, or null.
    static const TypeInfo* ByName(const std::string& name);
    static void Register(const TypeInfo* type);

private:
    std::string name_;
    const TypeInfo* base_;
    bool isComponent_;
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
    std::vector<StaticInfo> statics_;
};

}  // namespace fw
