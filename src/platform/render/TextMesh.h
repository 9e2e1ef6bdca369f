#pragma once
// TextMesh: a text label floating in the world (a racer's place above its head, a sign). It
// faces the camera and keeps its size in metres, so it shrinks with distance.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace fw {

class TextMesh : public Behaviour {
    FW_COMPONENT(TextMesh, Behaviour)

    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;  ///< height of a line in metres
    bool outline = true;         ///< a dark rim, readable over sky and grass alike
};

}  // namespace fw
