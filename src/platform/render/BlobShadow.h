#pragma once
// BlobShadow: a soft dark disc on the ground under its object, drawn in place of the shadow map
// at the quality that has none, so a rider still sits on the ground.
#include "platform/core/Component.h"

namespace fw {

class BlobShadow : public Component {
    FW_COMPONENT(BlobShadow, Component)

    float radius = 0.9f;    ///< m, of the disc on the ground
    float darkness = 0.5f;  ///< opacity at its centre, 0 to 1
    float reach = 3.0f;     ///< m below the object's origin the ground is looked for
};

}  // namespace fw
