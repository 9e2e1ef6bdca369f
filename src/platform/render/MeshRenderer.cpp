/*
 * Registers the mesh renderer's material, shadow, order and distance fields with the reflection
 * layer under the names given here as strings.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(MeshRenderer) {
    d.Field("material", &MeshRenderer::material);
    d.Field("castShadows", &MeshRenderer::castShadows);
    d.Field("receiveShadows", &MeshRenderer::receiveShadows);
    d.Field("drawOrder", &MeshRenderer::drawOrder);
    d.Field("drawDistance", &MeshRenderer::drawDistance);
}

}  // namespace fw
