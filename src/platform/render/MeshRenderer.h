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
};

}  // namespace fw
