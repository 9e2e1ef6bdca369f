/*
 * Registers the blob shadow's radius, darkness and reach with reflection under their names.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/Reflect.h"

namespace fw {

FW_REFLECT(BlobShadow) {
    d.Field("radius", &BlobShadow::radius);
    d.Field("darkness", &BlobShadow::darkness);
    d.Field("reach", &BlobShadow::reach);
}

}  // namespace fw
