/*
 * Creates one scene object carrying a mesh filter, a black transparent renderer that casts no
 * shadow and, added last, the Skidmarks component, so both drawing parts are already there when it
 * is attached.
 */
#include "content/SkidmarksLayer.h"

#include "bike/Skidmarks.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace content {

void BuildSkidmarks() {
    // Black, faded by the vertex alpha.
    fw::GameObject* marks = fw::GameObject::Create("Skidmarks");
    marks->AddComponent<fw::MeshFilter>();
    auto* drawn = marks->AddComponent<fw::MeshRenderer>();
    drawn->material = fw::Material::Get("Skidmark", fw::MaterialMode::Transparent, fw::Color::Black());
    drawn->castShadows = false;
    marks->AddComponent<Skidmarks>();
}

}  // namespace content
