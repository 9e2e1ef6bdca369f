#pragma once
// Graphic: something the interface draws in its object's rectangle. A raycast target takes
// the pointer where it is drawn and blocks whatever lies below.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace fw {

class RectTransform;

class Graphic : public Behaviour {
    FW_COMPONENT(Graphic, Behaviour)

    Color color = Color::White();
    bool raycastTarget = true;

    /// The object's RectTransform, or null.
    RectTransform* rectTransform() const;
};

}  // namespace fw
