/*
 * Keeps an object's local pose and works out its world pose on demand from the chain of parents.
 * Setters change the local fields and mark cached world values stale here and below; readers then
 * refresh what they need, parent first. World-space setters convert through the parent into local
 * values, so the local pose is the one source. The hierarchy half moves the owning pointers
 * between child lists and the scene's root list, and reads the parent link from the game object.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/math/Rotation.h"

namespace fw {

FW_REFLECT(Transform) {
    d.Property("localPosition", [](const Transform& t) { return t.localPosition(); },
               [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
    // Exposed as Euler degrees, not as a quaternion. Writes go through the setters, so a change
    // made by name marks the cached pose stale too.
    d.Property("localRotation", [](const Transform& t) { return t.localEulerAngles(); },
               [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); });
    d.Property("localScale", [](const Transform& t) { return t.localScale(); },
               [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
    d.Property("position", [](const Transform& t) { return t.position(); },
               [](Transform& t, Vec3 v) { t.SetPosition(v); });
    d.Property("eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
               [](Transform& t, Vec3 v) { t.SetEulerAngles(v); });
    d.Op("SetAsLastSibling", &Transform::SetAsLastSibling);
    d.Op("SetAsFirstSibling", &Transform::SetAsFirstSibling);
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Moved();
}
Vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Euler(degrees);
    Moved();
}

void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    rotationStale_ = true;
    ++poseChanges_;
    inverseStale_ = true;
    // Moved stops at a child with both caches stale, so repeated changes without a read between
    // them don't walk the whole subtree again.
    for (auto& k : gameObject().children_) k->transform_->Moved();
}

void Transform::MarkRotationsStale() {
    // Counted as a change too: before the rotation had its own flag, reading it made the whole
    // pose fresh, so the count stays what it was then.
    rotationStale_ = true;
    ++poseChanges_;
    for (auto& k : gameObject().children_)
        if (!k->transform_->rotationStale_) k->transform_->MarkRotationsStale();
}

void Transform::Refresh() const {
    // Translate * rotate * scale, written out: the rotation's columns scaled, the position last
    // (the same numbers as the two general products, which cost most of a refresh).
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    // A rotation already worked out alone is the same product: kept.
    if (Transform* p = parent()) {
        world_ = p->World() * local;
        // World() has just refreshed the parent, and a fresh matrix implies a fresh rotation, so
        // the parent's cached rotation can be read directly.
        if (rotationStale_) worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
    rotationStale_ = false;
    // The inverse is only marked here and is computed when worldToLocalMatrix needs it.
    inverseStale_ = true;
}

// Climbs only as far as the nearest ancestor with a fresh rotation and leaves worldStale_ set, so
// the matrix is still rebuilt when it is read.
void Transform::RefreshRotation() const {
    // The same product as Refresh makes, so either way gives the same rotation.
    if (Transform* p = parent())
        worldRotation_ = glm::normalize(p->WorldRotation() * localRotation_);
    else
        worldRotation_ = localRotation_;
    rotationStale_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const { return World(); }

glm::mat4 Transform::worldToLocalMatrix() const {
    // Must come before the inverse test: a refresh rebuilds world_ and sets inverseStale_.
    World();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return worldInverse_;
}

Vec3 Transform::position() const { return Vec3(World()[3]); }

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Moved();
}

Quat Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // Solves parent * local = world for local. Normalizing keeps rounding from building up over
    // repeated sets.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    Moved();
}

Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    // The second call finds both caches already stale, so the subtree is walked and the change
    // counted at most once.
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales axis by axis up the chain and ignores rotation. Under a parent scaled (2, 1,
// 1), a child of scale 1 turned 90 degrees about z still reports (2, 1, 1), although its own x
// axis is not stretched.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

// w = 1 applies the translation; TransformVector uses w = 0 to leave it out.
Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(World() * glm::vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f)); }
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
Vec3 Transform::TransformVector(Vec3 local) const { return Vec3(World() * glm::vec4(local, 0.0f)); }

void Transform::Translate(Vec3 delta, Space space) {
    // Turned by the rotation only, so the object's scale does not change the distance moved.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object itself by the same q, so it keeps the same
    // side towards the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

// ---------------------------------------------------------------------------------------------
// Hierarchy: the object owns its children; these reorder or move that ownership.

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    GameObject* to = newParent ? &newParent->gameObject() : nullptr;
    if (to == go.parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* g = to; g; g = g->parent_)
        if (g == &go) return;  // would make a cycle

    // Read before the links change, because these getters go through the current parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();

    auto& from = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &go; });
    // Ownership is taken out before the erase; erasing a list entry that still owned the object
    // would destroy it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    go.parent_ = to;
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* scene = to ? to->scene_ : go.scene_;
    if (to)
        to->children_.push_back(std::move(owned));
    else
        scene->roots_.push_back(std::move(owned));
    // The new parent may belong to another scene, so the whole subtree takes over its scene
    // pointer.
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.scene_ = scene;
        for (auto& k : g.children_) mark(*k);
    };
    mark(go);

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 parentScale = to ? to->transform_->lossyScale() : Vec3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives 6 / 2 * -1 = -3. The floor of 1e-6 avoids a division by zero. The field is
        // written directly, as the marking below covers it.
        localScale_ = scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    MarkSubtreeStale();  // a new parent: even a stale mark above it no longer covers this
    if (!go.inBuild_) Engine::Get().UpdateActiveTree(go);
    else go.activeInHierarchy_ = go.activeSelf_ && (!to || to->activeInHierarchy_);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& kids = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[index]->transform_;
}

// Takes one path step per call: "a/b/c" looks for a child "a", then for "b/c" below it. If that
// fails, the search goes on to the next child also named "a".
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& k : gameObject().children_)
        if (k->name_ == head) {
            if (slash == std::string::npos) return k->transform_;
            if (Transform* t = k->transform_->Find(path.substr(slash + 1))) return t;
        }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject& go = gameObject();
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &go) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the place after the move. In [a, b, c, d], moving a to 2 leaves [b, c, d] and
    // then gives [b, c, a, d]; the highest index, 3, appends.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::root() const {
    GameObject* g = &gameObject();
    while (g->parent_) g = g->parent_;
    return *g->transform_;
}

// True for the object itself and at any depth below the other, not just for direct children.
bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* g = &gameObject(); g; g = g->parent_)
        if (g == &other.gameObject()) return true;
    return false;
}

}  // namespace fw
