#pragma once
// Scenes and object templates are made by builder functions registered under a name. A builder
// creates objects, sets their designer values and wires references; Awake and OnEnable run only
// once it has finished, in hierarchy order, as if the objects had just been loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/math/Types.h"

namespace fw {

class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<GameObject*()>;

/// An object template: builds a fresh copy of an object tree each time it is instantiated.
class Template : public Asset {
public:
    Template(std::string name, TemplateBuilder build) : Asset(std::move(name)), build_(std::move(build)) {}
    GameObject* Build() const { return build_(); }

private:
    TemplateBuilder build_;
};

/// The state of a scene load started with LoadSceneAsync.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

namespace scenes {
void Register(const std::string& name, SceneBuilder builder);
bool Exists(const std::string& name);
/// Every registered scene, in name order.
std::vector<std::string> Names();
/// Loads at the end of this frame (the active scene's objects are destroyed first, except
/// those kept with DontDestroyOnLoad).
void Load(const std::string& name);
/// Like Load, but completes at the end of the next frame.
std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
void ReloadActive();
const std::string& ActiveName();
/// The number a scene is known by in the build's list, as its content declares it; -1 for a
/// scene that declares none.
void SetBuildIndex(const std::string& name, int index);
int BuildIndex(const std::string& name);
int ActiveBuildIndex();
/// Runs the registered builder (the engine calls this inside an open build).
void Build(const std::string& name);
}  // namespace scenes

namespace templates {
Template* Register(const std::string& name, TemplateBuilder builder);
Template* Find(const std::string& name);
}  // namespace templates

/// Builds a template at a world pose (under `parent` when given) and wakes it.
GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

/// Registers a builder from a static initialiser in a content file.
#define FW_SCENE(Name, Fn) static const bool fw_scene_##Fn = (::fw::scenes::Register(Name, Fn), true)
#define FW_TEMPLATE(Name, Fn) static const bool fw_template_##Fn = (::fw::templates::Register(Name, Fn), true)

}  // namespace fw
