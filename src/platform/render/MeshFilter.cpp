/*
 * Reflects the mesh's name and vertex count through getters; without a mesh they read as empty and
 * 0.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(MeshFilter) {
    d.Property("meshName", [](const MeshFilter& f) { return f.mesh ? f.mesh->name : std::string(); }, nullptr);
    d.Property("vertexCount", [](const MeshFilter& f) { return f.mesh ? static_cast<int>(f.mesh->vertexCount()) : 0; }, nullptr);
}

}  // namespace fw
