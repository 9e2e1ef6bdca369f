#pragma once
// Destroying, keeping across scene loads, and finding objects by type.
#include <vector>

#include "platform/core/GameObject.h"

namespace fw {

/// Removes the object (with its children) or component at the end of this frame; references
/// to it read as empty from then on.
void Destroy(Object* object);
/// Destroys after `delay` seconds of game time.
void Destroy(Object* object, float delay);
/// Moves the object's root into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

/// The first component of that type on an active object, in hierarchy order.
Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false);
std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return static_cast<T*>(FindObjectOfType(T::StaticType(), includeInactive));
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : FindObjectsOfType(T::StaticType(), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
}

}  // namespace fw
