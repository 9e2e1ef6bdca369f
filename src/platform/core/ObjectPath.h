#pragma once
// Object paths, the names scripts, bindings and logs give objects by:
//
//   "Name"           the first object of that name in hierarchy order, at any depth
//   "A/B/C"          the first object A (in hierarchy order) whose children lead down to C
//   "Rivals/Bike#2"  "#N" picks the N-th object of that name among its siblings, from 1; a step
//                    without it is the first of that name. The roots of every loaded scene are
//                    siblings of one another, active scene first.
//   "/A/B"           anchored at the roots: A is a root object
//   "@Type"          the object of the first live component of that class, active or not
//
// PathOf gives the one path that names an object and nothing else: its steps from the root,
// each with "#N" when an earlier sibling has the same name, and a leading "/" only when an
// object nested elsewhere would otherwise be found first. Names holding '/' cannot be named.
#include <string>

namespace fw {

class GameObject;

/// The object a path names, or null. A malformed "#N" (0, negative, not a number) is a
/// ValueError naming it.
GameObject* FindObjectByPath(const std::string& path);
/// Why FindObjectByPath found nothing, as a sentence naming the path (and an "#N" past the
/// number of objects of that name, when that is why).
std::string MissingObjectMessage(const std::string& path);

/// The path that names `go` and no other object.
std::string PathOf(const GameObject& go);
/// `go`'s step in a path below its parent: its name, with "#N" when an earlier sibling has it too.
std::string PathStepOf(const GameObject& go);

}  // namespace fw
