#pragma once
// RectTransform: where an interface object sits in its parent's rectangle. It lives alongside
// the object's Transform, whose local scale (x, y) scales the rectangle about its pivot and
// everything below it; the Transform's position and rotation play no part in the layout.
//
// Anchors are fractions of the parent's rectangle (0, 0 bottom-left, 1, 1 top-right). The
// rectangle is the anchors' span plus sizeDelta; the pivot (a fraction of this rectangle) sits
// at the point between the anchors that the pivot picks, moved by anchoredPosition.
#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/ui/Rect.h"

namespace fw {

class Canvas;

class RectTransform : public Component {
    FW_COMPONENT(RectTransform, Component)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};  ///< canvas units
    Vec2 sizeDelta{100.0f, 100.0f};     ///< canvas units, added to the anchors' span

    /// The local rectangle, relative to the pivot, in canvas units before any scale. On a root
    /// canvas it is the whole canvas.
    Rect rect() const;
    /// The rectangle on the canvas: canvas units, y up from the bottom-left of the screen,
    /// every scale on the way up applied.
    Rect canvasRect() const;
    /// The rectangle on the screen: pixels, x right and y down from the top-left. Empty when
    /// the object is not under a canvas.
    Rect screenRect() const;
    /// The root canvas this object is laid out in, or null.
    Canvas* canvas() const;

    /// Moves the object under `parent` where it stays on the canvas as it is now: anchors,
    /// pivot and its own scale are kept, its position and size worked out again for the new
    /// parent. Under a parent that is scaled to nothing it just moves.
    void SetParentKeepingPlace(Transform* parent);
};

}  // namespace fw
