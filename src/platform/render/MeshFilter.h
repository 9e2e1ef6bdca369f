#pragma once
// MeshFilter: the mesh an object draws (shared between objects that look the same).
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace fw {

class MeshFilter : public Component {
    FW_COMPONENT(MeshFilter, Component)

    std::shared_ptr<Mesh> mesh;
};

}  // namespace fw
