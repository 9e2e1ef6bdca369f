#pragma once
// RenderSettings: the scene-wide look: ambient light, distance fog, the sky gradient, and the
// sun's direction (taken from the main Light when there is one).
#include "platform/core/Color.h"
#include "platform/math/Types.h"

namespace fw {

class RenderSettings {
public:
    static Color ambientLight;
    static Color fogColor;
    static float fogStartDistance;
    static float fogEndDistance;
    static Color skyTopColor;
    static Color skyHorizonColor;
    /// The way sunlight travels (unit length): the main light's forward, else a morning sun.
    static Vec3 sunDirection();
    /// Back to the bright default look (scenes set their own after).
    static void Reset();
};

}  // namespace fw
