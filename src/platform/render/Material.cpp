/*
 * Hands out shared materials by name through the asset store.
 */
#include "platform/render/Material.h"

namespace fw {

Material* Material::Get(const std::string& name, MaterialMode mode, Color color) {
    return Assets::GetOrCreate<Material>(name, mode, color);
}

}  // namespace fw
