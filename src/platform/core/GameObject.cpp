/*
 * Builds scene objects and links them into the ownership tree, then answers component lookups over
 * it. A parent's child list or a scene's root list owns each object made here, and parent_ is a
 * plain back pointer. Creation, component attachment and activity changes update the object's own
 * state first and then notify the Engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"

namespace fw {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::Get();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // The Transform bypasses Attach, so OnComponentAdded is not called for it; it becomes the
    // first entry in components_.
    go->transform_ = go->AddComponentRaw();
    if (parent) {
        GameObject& p = parent->gameObject();
        go->parent_ = &p;
        go->scene_ = p.scene_;
        // activeSelf_ starts true, so the parent alone decides: under an inactive parent the new
        // object starts inactive in the hierarchy.
        go->activeInHierarchy_ = p.activeInHierarchy_;
        p.children_.push_back(std::move(owned));
    } else {
        Scene* s = e.buildTarget();
        go->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    // Called last, once the Transform, scene and owner are set, so the engine receives a fully
    // linked object.
    e.OnObjectCreated(*go);
    return go;
}

Transform* GameObject::AddComponentRaw() {
    auto t = std::make_unique<Transform>();
    Transform* raw = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine::Get().OnComponentAdded(*raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.addTo) return nullptr;
    return type.addTo(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Get().UpdateActiveTree(*this);
}

std::string GameObject::Path() const { return PathOf(*this); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->Type().IsA(type)) return c.get();
    return nullptr;
}

// Reports an object's own components before its children's. An inactive object cuts off its whole
// branch unless includeInactive is set. The callback must not add or remove components on the
// visited object, since that would invalidate the loop.
void GameObject::CollectInChildren(const TypeInfo& type, bool includeInactive,
                                   const std::function<void(Component*)>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (c->Type().IsA(type)) out(c.get());
    for (auto& k : children_) k->CollectInChildren(type, includeInactive, out);
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (auto& k : children_)
        if (Component* c = k->GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

// Starts at this object and ignores activity, unlike the downward searches.
Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (Component* c = g->GetComponent(type)) return c;
    return nullptr;
}

}  // namespace fw
