#pragma once
// Light: the sun. Directional only; it shines along its object's forward axis.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace fw {

class Light : public Behaviour {
    FW_COMPONENT(Light, Behaviour)

    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = true;

    /// The first enabled light on an active object, or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace fw
