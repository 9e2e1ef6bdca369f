#pragma once
// Small motions that make a world's pickups and markers read from afar: a spin with a bob for
// coins and gifts, a sway for flags and banners, and water whose ripples drift.
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {
class Material;
}

/// Turns its object about the vertical and bobs it up and down about where it started. Its pose
/// is a function of the clock, so it rests while the main camera is beyond its renderer's draw
/// distance (nothing would show it) and is exact again the frame it comes back into reach.
class Spin : public fw::Behaviour {
    FW_COMPONENT(Spin, fw::Behaviour)

    float degreesPerSecond = 120.0f;  ///< degrees/s about the vertical
    float bobHeight = 0.12f;          ///< m, up and down from its start
    float bobPerSecond = 0.8f;        ///< bobs per second

    void Start() override;
    void Update() override;

private:
    bool OutOfSight() const;

    fw::Vec3 rest_{0.0f};
    fw::Vec3 restWorld_{0.0f};  // m, where it started in the world
    float drawDistance_ = 0.0f;  // m, its renderer's; 0: always drawn
    float phase_ = 0.0f;  // s, so neighbours do not bob in step
};

/// Rocks its object back and forth about its own vertical, like cloth in a breeze.
class Sway : public fw::Behaviour {
    FW_COMPONENT(Sway, fw::Behaviour)

    float degrees = 12.0f;       ///< degrees either way
    float perSecond = 0.6f;      ///< sways per second

    void Start() override;
    void Update() override;

private:
    fw::Quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float phase_ = 0.0f;
};

/// Drifts the pattern of the water material so the surface moves; every pond shares it, so
/// the offset is set from the clock, not stepped.
class WaterSurface : public fw::Behaviour {
    FW_COMPONENT(WaterSurface, fw::Behaviour)

    fw::Material* material = nullptr;
    fw::Vec2 drift{0.05f, 0.03f};  ///< pattern repeats/s along u and v
    float swell = 0.04f;           ///< m, the surface's rise and fall

    void Start() override;
    void Update() override;

private:
    float restY_ = 0.0f;
};
