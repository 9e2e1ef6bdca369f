/*
 * Scene look kept in shared statics, which the renderer reads again at each draw.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace fw {

Color RenderSettings::ambientLight{0.42f, 0.46f, 0.55f, 1.0f};
Color RenderSettings::fogColor{0.74f, 0.85f, 0.95f, 1.0f};
float RenderSettings::fogStartDistance = 60.0f;
float RenderSettings::fogEndDistance = 260.0f;
Color RenderSettings::skyTopColor{0.22f, 0.48f, 0.88f, 1.0f};
// Same as fogColor, so fully fogged meshes blend into the horizon.
Color RenderSettings::skyHorizonColor{0.74f, 0.85f, 0.95f, 1.0f};

Vec3 RenderSettings::sunDirection() {
    if (Light* l = Light::main()) return glm::normalize(l->transform().forward());
    // Without a main light the renderer's sun colour is zero, so this only places the sky's glow.
    return glm::normalize(Vec3(-0.4f, -0.7f, 0.6f));
}

void RenderSettings::Reset() {
    // Repeats the initialisers above; change both together.
    ambientLight = {0.42f, 0.46f, 0.55f, 1.0f};
    fogColor = {0.74f, 0.85f, 0.95f, 1.0f};
    fogStartDistance = 60.0f;
    fogEndDistance = 260.0f;
    skyTopColor = {0.22f, 0.48f, 0.88f, 1.0f};
    skyHorizonColor = {0.74f, 0.85f, 0.95f, 1.0f};
}

}  // namespace fw
