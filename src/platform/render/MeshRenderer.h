#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with a material.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace fw {

class MeshRenderer : public Behaviour {
    FW_COMPONENT(MeshRenderer, Behaviour)

    Material* material = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Opaque meshes draw in ascending order, near to far within one: a large backdrop (ground,
    /// far hills) given a higher order draws after what stands on it, so its hidden pixels are
    /// never shaded.
    int drawOrder = 0;
    /// m from the camera to the object's origin beyond which it is not drawn; 0: always drawn.
    /// Small things far off cost the renderer as much per triangle as near ones and show less.
    float drawDistance = 0.0f;
};

}  // namespace fw
