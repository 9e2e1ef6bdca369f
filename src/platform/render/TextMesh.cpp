/*
 * Registers a label's text, colour, size and outline with the reflection system by name.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(TextMesh) {
    d.Field("text", &TextMesh::text);
    d.Field("color", &TextMesh::color);
    d.Field("characterSize", &TextMesh::characterSize);
    d.Field("outline", &TextMesh::outline);
}

}  // namespace fw
