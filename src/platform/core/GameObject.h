#pragma once
// GameObject: a scene object with a name, a tag, an active flag, a Transform and components.
// It owns its children; a scene owns its root objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace fw {

class Scene;

class GameObject : public Object {
public:
    /// A new object under `parent`, or at the root of the scene being built (else the active one).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// The path that names this object and no other (see ObjectPath.h): "Root/Child#2/Grandchild".
    std::string Path() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->Type().IsA(T::StaticType())) return static_cast<T*>(c.get());
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->Type().IsA(T::StaticType())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    /// This object's component, else the first in its children (depth first); inactive ones
    /// are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(T::StaticType(), includeInactive, [&](Component* c) { out.push_back(static_cast<T*>(c)); });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        return static_cast<T*>(GetComponentInParent(T::StaticType()));
    }
    Component* GetComponentInParent(const TypeInfo& type) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    Transform* AddComponentRaw();
    void CollectInChildren(const TypeInfo& type, bool includeInactive,
                           const std::function<void(Component*)>& out) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inBuild_ = false;  // made by a builder that has not finished yet: no callbacks until then
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace fw
