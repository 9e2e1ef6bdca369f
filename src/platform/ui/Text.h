#pragma once
// Text: a line or block of text laid out in the object's rectangle. Labels do not take the
// pointer unless asked to, so a button's caption never hides the button.
#include <string>

#include "platform/ui/Graphic.h"

namespace fw {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
    FW_COMPONENT(Text, Graphic)

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;  ///< canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool outline = false;  ///< a dark rim, for text over the moving scene
};

}  // namespace fw
