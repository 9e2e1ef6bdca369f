// Script functions: obj.* (objects by path), field.* (component fields by name) and call().
#include <lua.hpp>

#include "platform/app/LuaValue.h"
#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/ObjectPath.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"

namespace fw::app {
namespace {

// Lets a script look at and change the live scene through names alone: an object by its path, a
// component by its class, a field or operation by its own name. Each call resolves these names
// afresh, so Lua never holds a pointer to an engine object that a later frame could destroy.
// Lookups that fail throw a script error naming what was missing, so the code after them works on
// references without null checks. Field values and operation arguments cross between Lua and C++
// through PushValue and ReadValue.
const TypeInfo& ComponentType(const std::string& name) {
    const TypeInfo* t = TypeInfo::ByName(name);
    if (!t || !t->IsComponent()) ScriptError("there is no component class \"" + name + "\"");
    return *t;
}

// Resolves the object before the class, so a wrong path is reported first. The reference is meant
// for the current call only.
Component& FindComponent(lua_State* L, int pathIndex, int typeIndex) {
    GameObject& go = FindObject(L, pathIndex);
    const TypeInfo& t = ComponentType(ArgString(L, typeIndex));
    Component* c = go.GetComponent(t);
    if (!c) ScriptError(go.Path() + " has no " + t.Name());
    return *c;
}

void PushVec3(lua_State* L, Vec3 v) {
    lua_pushnumber(L, v.x);
    lua_pushnumber(L, v.y);
    lua_pushnumber(L, v.z);
}

void PushPaths(lua_State* L, const std::vector<const GameObject*>& objects) {
    lua_createtable(L, static_cast<int>(objects.size()), 0);
    int i = 0;
    for (const GameObject* go : objects) {
        lua_pushstring(L, go->Path().c_str());
        // Counted up before use because Lua lists start at 1; the path just pushed is on top, so
        // the table is at -2.
        lua_rawseti(L, -2, ++i);
    }
}

/// Neither it nor a parent is on its way out.
bool Alive(const GameObject& go) {
    // Climbs to the root because a child's own flag can be clear while an ancestor's is set.
    for (const GameObject* g = &go; g; g = g->parent())
        if (g->IsDestroyPending()) return false;
    return true;
}

int Exists(lua_State* L) {
    std::string path = ArgString(L, 1);
    GameObject* go = Engine::Get().FindPath(path);
    lua_pushboolean(L, go && !go->IsDestroyPending());
    return 1;
}

int Active(lua_State* L) {
    lua_pushboolean(L, FindObject(L, 1).activeInHierarchy());
    return 1;
}

int ActiveSelf(lua_State* L) {
    lua_pushboolean(L, FindObject(L, 1).activeSelf());
    return 1;
}

int Tagged(lua_State* L) {
    const std::string tag = ArgString(L, 1);
    std::vector<const GameObject*> found;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.CompareTag(tag) && Alive(go)) found.push_back(&go);
        return true;
    });
    PushPaths(L, found);
    return 1;
}

int With(lua_State* L) {
    const TypeInfo& t = ComponentType(ArgString(L, 1));
    std::vector<const GameObject*> found;
    for (Component* c : FindObjectsOfType(t, true))  // in hierarchy order: one object's come together
        if (found.empty() || found.back() != &c->gameObject()) found.push_back(&c->gameObject());
    PushPaths(L, found);
    return 1;
}

// Every collider of the object and its children counts, triggers, disabled ones and ones on
// inactive objects too: the box is where the shapes are, not what takes part in the physics.
int Bounds(lua_State* L) {
    GameObject& go = FindObject(L, 1);
    // These zeros are placeholders and never part of the box: the first collider replaces them.
    // Merged in, they would stretch a box from 10 to 12 back to the origin.
    Vec3 lo(0.0f), hi(0.0f);
    bool any = false;
    for (Collider* c : go.GetComponentsInChildren<Collider>(true)) {
        Vec3 a, b;
        // WorldBounds fills a and b, so they are used only when it returns true.
        if (c->IsDestroyPending() || !Alive(c->gameObject()) || !c->WorldBounds(a, b)) continue;
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    }
    if (!any) ScriptError("obj.bounds: " + go.Path() + " and its children have no collider with a shape");
    // Centre first, then size, as six numbers: corners (1, 0, 0) and (3, 2, 4) give 2, 1, 2 and 2,
    // 2, 4.
    PushVec3(L, (lo + hi) * 0.5f);
    PushVec3(L, hi - lo);
    return 6;
}

int SetActive(lua_State* L) {
    // Read before the lookup, so a bad flag is reported ahead of a bad path.
    bool active = ArgBool(L, 2);
    FindObject(L, 1).SetActive(active);
    return 0;
}

int Position(lua_State* L) {
    PushVec3(L, FindObject(L, 1).transform().position());
    return 3;
}

int SetPosition(lua_State* L) {
    Vec3 p(float(ArgNumber(L, 2)), float(ArgNumber(L, 3)), float(ArgNumber(L, 4)));
    // Tested on the floats that would be stored, and before the object is touched, so a refused
    // position moves nothing.
    if (!vec::IsFinite(p)) ScriptError("obj.set_position: a position must be finite numbers");
    FindObject(L, 1).transform().SetPosition(p);
    return 0;
}

int Rotation(lua_State* L) {
    PushVec3(L, EulerAngles(FindObject(L, 1).transform().rotation()));
    return 3;
}

// Lists each child's own path step, not its whole path as PushPaths does. Nothing is filtered out
// here, so a child waiting to be destroyed is listed while it is still among the children.
int Children(lua_State* L) {
    GameObject& go = FindObject(L, 1);
    lua_createtable(L, static_cast<int>(go.children().size()), 0);
    int i = 0;
    for (auto& k : go.children()) {
        lua_pushstring(L, PathStepOf(*k).c_str());
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

// Counts components, not objects: an object with two of them adds 2 here but appears once in
// obj.with.
int Count(lua_State* L) {
    const TypeInfo& t = ComponentType(ArgString(L, 1));
    lua_pushinteger(L, static_cast<lua_Integer>(FindObjectsOfType(t, true).size()));
    return 1;
}

const FieldInfo& FindField(const Component& c, const std::string& name) {
    const FieldInfo* f = c.Type().FindField(name);
    if (!f) ScriptError(c.Type().Name() + " has no field \"" + name + "\"");
    return *f;
}

int FieldGet(lua_State* L) {
    Component& c = FindComponent(L, 1, 2);
    PushValue(L, FindField(c, ArgString(L, 3)).get(&c));
    return 1;
}

int FieldSet(lua_State* L) {
    Component& c = FindComponent(L, 1, 2);
    std::string name = ArgString(L, 3);
    const FieldInfo* f = &FindField(c, name);
    // A field without a setter is read-only; calling the empty setter is avoided by stopping here.
    if (!f->set) ScriptError(c.Type().Name() + "." + name + " cannot be written");
    // Reading the Lua value and storing it share one try, so a ValueError from either is reported
    // with the class and field it was meant for.
    try {
        f->set(&c, ReadValue(L, 4));
    } catch (const ValueError& e) {
        ScriptError(c.Type().Name() + "." + name + ": " + e.what());
    }
    return 0;
}

int FieldStatic(lua_State* L) {
    std::string cls = ArgString(L, 1), name = ArgString(L, 2);
    // No IsComponent test as in ComponentType: a class-wide field needs no instance, so a class of
    // another kind will do.
    const TypeInfo* t = TypeInfo::ByName(cls);
    if (!t) ScriptError("there is no class \"" + cls + "\"");
    const StaticInfo* s = t->FindStatic(name);
    if (!s) ScriptError(cls + " has no class-wide field \"" + name + "\"");
    Value v = s->get();
    // A class-wide reference reads as whether it is set.
    if (v.IsNil())
        lua_pushboolean(L, 0);
    else if (v.Is<ObjectValue>())
        lua_pushboolean(L, v.If<ObjectValue>()->object != nullptr);
    else
        PushValue(L, v);
    return 1;
}

// Only plain values: a class-wide reference (an instance) is the game's own to set.
int FieldSetStatic(lua_State* L) {
    std::string cls = ArgString(L, 1), name = ArgString(L, 2);
    const TypeInfo* t = TypeInfo::ByName(cls);
    if (!t) ScriptError("there is no class \"" + cls + "\"");
    const StaticInfo* s = t->FindStatic(name);
    if (!s) ScriptError(cls + " has no class-wide field \"" + name + "\"");
    // The present value shows what kind of field this is. One that reads as nil or as an object is
    // refused, even when it has a setter.
    const Value now = s->get();
    const auto plain = [](const Value& v) { return v.IsNumber() || v.Is<bool>() || v.Is<std::string>(); };
    if (!plain(now) || !s->set) ScriptError(cls + "." + name + " is not a plain value a script can write");
    Value v = ReadValue(L, 3);
    // Only rules out values that are not plain. A string meant for a number field gets past this
    // line, and whether it fits is left to the setter.
    if (!plain(v)) ScriptError(cls + "." + name + ": expected a number, a bool or a string");
    try {
        s->set(v);
    } catch (const ValueError& e) {
        ScriptError(cls + "." + name + ": " + e.what());
    }
    return 0;
}

int Call(lua_State* L) {
    Component& c = FindComponent(L, 1, 2);
    std::string op = ArgString(L, 3);
    const OpInfo* info = c.Type().FindOp(op);
    if (!info) ScriptError(c.Type().Name() + " has no operation \"" + op + "\"");
    std::vector<Value> args;
    Value result;
    try {
        // The first three arguments name the object, the class and the operation; the rest, up to
        // the top of the stack, go to the operation in order. With three arguments the list is
        // empty.
        for (int i = 4; i <= lua_gettop(L); ++i) args.push_back(ReadValue(L, i));
        result = info->call(&c, args);
    } catch (const ValueError& e) {
        ScriptError(c.Type().Name() + "." + op + ": " + e.what());
    }
    // A nil result returns no value at all, which a script's assignment still sees as nil.
    if (result.IsNil()) return 0;
    PushValue(L, result);
    return 1;
}

}  // namespace

void RegisterObjectFunctions(lua_State* L) {
    SetFunction(L, "obj", "exists", Exists);
    SetFunction(L, "obj", "active", Active);
    SetFunction(L, "obj", "active_self", ActiveSelf);
    SetFunction(L, "obj", "tagged", Tagged);
    SetFunction(L, "obj", "with", With);
    SetFunction(L, "obj", "bounds", Bounds);
    SetFunction(L, "obj", "set_active", SetActive);
    SetFunction(L, "obj", "position", Position);
    SetFunction(L, "obj", "set_position", SetPosition);
    SetFunction(L, "obj", "rotation", Rotation);
    SetFunction(L, "obj", "children", Children);
    SetFunction(L, "obj", "count", Count);
    SetFunction(L, "field", "get", FieldGet);
    SetFunction(L, "field", "set", FieldSet);
    SetFunction(L, "field", "static", FieldStatic);
    SetFunction(L, "field", "set_static", FieldSetStatic);
    // Registered without a table, so scripts write call(path, class, operation, ...) directly.
    SetFunction(L, nullptr, "call", Call);
}

}  // namespace fw::app
