#pragma once
// Camera: a point of view. The renderer draws from Camera::main(), the enabled camera on an
// active object with the highest depth.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {

class Camera : public Behaviour {
    FW_COMPONENT(Camera, Behaviour)

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    float depth = 0.0f;

    static Camera* main();

    /// Left-handed view and projection, so the game's numbers draw unchanged.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace fw
