#pragma once
// Component: a part of a scene object. Behaviour: a component with the engine's callbacks,
// the base of every game component.
//
//   Awake          once, when the object is first active (after its builder has finished)
//   OnEnable       each time the component becomes enabled on an active object
//   Start          before the component's first FixedUpdate or Update
//   FixedUpdate    every fixed step, before the physics step
//   Update         every frame
//   LateUpdate     every frame, after animation
//   OnDisable      when disabled, deactivated or destroyed
//   OnDestroy      when removed at the end of the frame it was destroyed in
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace fw {

class GameObject;
class Transform;
class Collider;
class Collision;

/// In a component class body: names the class and its base for the type registry.
#define FW_COMPONENT(Class, BaseClass)                                        \
public:                                                                       \
    using Base = BaseClass;                                                   \
    static const ::fw::TypeInfo& StaticType();                                \
    const ::fw::TypeInfo& Type() const override { return StaticType(); }      \
                                                                              \
public:

class Component : public Object {
public:
    using Base = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
    FW_COMPONENT(Behaviour, Component)

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnAnimatorIK(int layer) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed calls of one of this component's operations, by name, in game time.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& operation) const;

    // Routines: coroutines owned by this component; they stop when its object is deactivated
    // or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool notified_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace fw
