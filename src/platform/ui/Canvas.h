#pragma once
// Canvas: the root of an interface tree. Layouts are made at a reference size and scaled to
// the screen by the geometric mean of the width and height ratios (the default match of 0.5),
// so a window wider or taller than the reference neither crops nor shrinks the layout much;
// or, expanded, by the smaller ratio, so the whole reference area always fits on the screen.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/ui/Rect.h"

namespace fw {

/// How a canvas's reference size meets the screen.
enum class CanvasScaleMode {
    MatchWidthOrHeight,  ///< blends the width and height ratios by matchWidthOrHeight
    Expand,              ///< the smaller ratio: the canvas is at least the reference size both ways
};

class Canvas : public Behaviour {
    FW_COMPONENT(Canvas, Behaviour)

    /// Higher draws on top and takes the pointer first.
    int sortingOrder = 0;
    Vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 scales by width alone, 1 by height alone; in between blends them logarithmically.
    float matchWidthOrHeight = 0.5f;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    /// Whether the arrow keys and the d-pad may move a focus over this canvas's controls. Off
    /// for controls that are played with keys of their own (a riding HUD): while any of them can
    /// be reached, the keys are theirs everywhere (see FocusNavigation.h).
    bool keyNavigation = true;
    uint64_t firstDrawnFrame = 0;  ///< the engine frame it was first drawn in (frame number; 0: not yet)

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The screen's size in canvas units.
    Vec2 size() const;
    /// The whole canvas in canvas units, origin at the bottom-left of the screen.
    Rect rect() const;

    /// False for a canvas nested under another: the outer one lays out and orders the tree.
    bool isRootCanvas() const;
    /// The outermost canvas on `go` or above it, or null when it is not in an interface tree.
    static Canvas* RootOf(const GameObject& go);
};

}  // namespace fw
