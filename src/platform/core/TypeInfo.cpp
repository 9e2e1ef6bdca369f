/*
 * Holds the name lookup for reflected types and searches a type's members along its base chain.
 * Types are registered by pointer and not owned, so they must outlive their use through the
 * registry.
 */
#include "platform/core/TypeInfo.h"

#include <unordered_map>

namespace fw {
namespace {

// Created on first use, so registration during static initialization works in whatever order the
// files are initialized.
std::unordered_map<std::string, const TypeInfo*>& Registry() {
    static std::unordered_map<std::string, const TypeInfo*> r;
    return r;
}

}  // namespace

TypeInfo::TypeInfo(std::string name, const TypeInfo* base, bool isComponent)
    : name_(std::move(name)), base_(base), isComponent_(isComponent) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

// Own fields come first, so a derived field hides a base field of the same name. AllFields lists
// both.
const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& o : t->ops_)
            if (o.name == name) return &o;
    return nullptr;
}

const StaticInfo* TypeInfo::FindStatic(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& s : t->statics_)
            if (s.name == name) return &s;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base_) out = base_->AllFields();
    for (auto& f : fields_) out.push_back(&f);
    return out;
}

const TypeInfo* TypeInfo::ByName(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

// A second type with the same name replaces the first.
void TypeInfo::Register(const TypeInfo* type) { Registry()[type->Name()] = type; }

}  // namespace fw
