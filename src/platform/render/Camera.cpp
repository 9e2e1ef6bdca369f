/*
 * Picks the camera to draw from and turns its transform and lens fields into view and projection
 * matrices. OnEnable adds a camera to a shared list, OnDisable and the destructor take it out, and
 * main() searches that list afresh on each call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(Camera) {
    d.Field("fieldOfView", &Camera::fieldOfView);
    d.Field("nearClipPlane", &Camera::nearClipPlane);
    d.Field("farClipPlane", &Camera::farClipPlane);
    d.Field("depth", &Camera::depth);
}

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison lets the camera enabled earlier win a tie in depth; with no active
    // camera the result is null.
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera::~Camera() { std::erase(Enabled(), this); }

}  // namespace fw
