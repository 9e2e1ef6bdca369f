#pragma once
// The shop's showcase camera: circles the shown bicycle, faster while one finger swipes across the
// screen (zooming in a little), easing back to a slow drift and the wide view when let go.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

class SelectionCamMovemoment : public fw::Behaviour {
    FW_COMPONENT(SelectionCamMovemoment, fw::Behaviour)

    fw::Ref<fw::Transform> vehicleRoot;  ///< the pivot the camera circles
    float cameraRotateSpeed = 5.0f;      ///< scale of the orbit speed
    float x = 0.0f;                      ///< degrees per frame, the orbit speed now

    void Update() override;

private:
    fw::Vec2 lastMouse_{0.0f};  // screen pixels, the mouse a frame ago
};
