/*
 * Keeps the name tables for scene builders and build indices, and passes loads, destruction and
 * object walks on to the engine. Instantiating a template runs its builder between BeginBuild and
 * EndBuild, so the new tree is parented and placed before the build closes. The searches walk the
 * engine's objects and leave out those already marked for destruction. ResolveObject turns a
 * script value into the object or component that a reference of a given type needs.
 */
#include "platform/core/Scene.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"

namespace fw {
namespace {

std::map<std::string, SceneBuilder>& Builders() {
    // A function-local static, so FW_SCENE initialisers in other files can register before this
    // file's own statics would be ready.
    static std::map<std::string, SceneBuilder> b;
    return b;
}

std::map<std::string, int>& BuildIndices() {
    static std::map<std::string, int> b;
    return b;
}

// Destroy marks only the object it was called on; its components and children go with it.
bool DestroyPending(const Component& c) {
    if (c.IsDestroyPending()) return true;
    // Walks from the component's own object up to the root, since a mark on an ancestor counts for
    // everything below it.
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->IsDestroyPending()) return true;
    return false;
}

}  // namespace

namespace scenes {

// Registering a name again replaces its earlier builder.
void Register(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }
bool Exists(const std::string& name) { return Builders().count(name) != 0; }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}
void Load(const std::string& name) { Engine::Get().RequestLoad(name, nullptr); }

std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestLoad(name, op);
    return op;
}

void ReloadActive() { Load(ActiveName()); }
// The reference points into the active scene, so it is good only as long as that scene exists.
const std::string& ActiveName() { return Engine::Get().activeScene()->name(); }

void SetBuildIndex(const std::string& name, int index) { BuildIndices()[name] = index; }
int BuildIndex(const std::string& name) {
    auto it = BuildIndices().find(name);
    return it == BuildIndices().end() ? -1 : it->second;
}
int ActiveBuildIndex() { return BuildIndex(ActiveName()); }

void Build(const std::string& name) {
    auto it = Builders().find(name);
    if (it != Builders().end()) it->second();
}

}  // namespace scenes

namespace templates {

Template* Register(const std::string& name, TemplateBuilder builder) {
    return Assets::GetOrCreate<Template>(name, std::move(builder));
}

Template* Find(const std::string& name) { return Assets::Find<Template>(name); }

}  // namespace templates

GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject* root = t.Build();
    if (root) {
        // The parent comes first, so the pose set next is the final one and parenting cannot shift
        // it.
        if (parent) root->transform().SetParent(parent, false);
        root->transform().SetPositionAndRotation(position, rotation);
    }
    e.EndBuild();
    return root;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject* root = t.Build();
    if (root && parent) root->transform().SetParent(parent, false);
    e.EndBuild();
    return root;
}

void Destroy(Object* object) { Engine::Get().RequestDestroy(object); }
void Destroy(Object* object, float delay) { Engine::Get().RequestDestroy(object, delay); }
void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Get().KeepAcrossLoads(*object);
}

std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive) {
    std::vector<Component*> out;
    Engine::Get().ForEachObject([&](GameObject& go) {
        // Returning true moves the walk on to the next object; an inactive object is skipped, not
        // the end of the search.
        if (!includeInactive && !go.activeInHierarchy()) return true;
        for (auto& c : go.components())
            if (c->Type().IsA(type) && !DestroyPending(*c)) out.push_back(c.get());
        return true;
    });
    return out;
}

Component* FindObjectOfType(const TypeInfo& type, bool includeInactive) {
    Component* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return true;
        for (auto& c : go.components())
            if (c->Type().IsA(type) && !DestroyPending(*c)) {
                found = c.get();
                // False ends the walk, so the first match in the engine's order wins.
                return false;
            }
        return true;
    });
    return found;
}

namespace detail {

ObjectValue ToObjectValue(Object* o) {
    // Anything that is not a GameObject is taken to be a Component, and is paired with the object
    // it sits on.
    if (auto* go = dynamic_cast<GameObject*>(o)) return {go, nullptr};
    auto* c = static_cast<Component*>(o);
    return {&c->gameObject(), c};
}

// Nil gives null, while a path that finds nothing throws. With wantGameObject set, type is not
// read.
Object* ResolveObject(const Value& v, const TypeInfo* type, bool wantGameObject) {
    if (v.IsNil()) return nullptr;
    ObjectValue o;
    if (auto path = v.If<std::string>()) {
        // Scripts and bindings name objects by their paths.
        o.object = Engine::Get().FindPath(*path);
        if (!o.object) throw ValueError(fmt::format("there is no object \"{}\"", *path));
    } else {
        o = v.AsObject();
    }
    if (!o.object) return nullptr;
    if (wantGameObject) return o.object;
    // A component given directly is kept if its type fits, so the second of two alike does not
    // turn into the first. Otherwise the search goes over its whole object.
    if (o.component && o.component->Type().IsA(*type)) return o.component;
    if (Component* c = o.object->GetComponent(*type)) return c;
    throw ValueError(fmt::format("{} has no {}", o.object->Path(), type->Name()));
}

}  // namespace detail
}  // namespace fw
