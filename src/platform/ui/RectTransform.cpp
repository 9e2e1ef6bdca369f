/*
 * Works out rectangles by climbing from an object to its root canvas and combining origins and
 * scales on the way back down, then maps the result to canvas units or screen pixels. Each query
 * climbs the parents again, so it sees changed anchors or scales at once. SetParentKeepingPlace
 * runs the same sums backwards to find a position and size.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Canvas.h"

namespace fw {

FW_REFLECT(RectTransform) {
    d.Field("anchorMin", &RectTransform::anchorMin);
    d.Field("anchorMax", &RectTransform::anchorMax);
    d.Field("pivot", &RectTransform::pivot);
    d.Field("anchoredPosition", &RectTransform::anchoredPosition);
    d.Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {

// Where an object's pivot-relative rectangle lands on its canvas: canvas = origin + scale * local.
struct Layout {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Rect local;
    Canvas* canvas = nullptr;
};

Rect PivotRect(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

Layout Resolve(const GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    if (auto* c = go.GetComponent<Canvas>(); c && c->isRootCanvas()) {
        const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
        Layout l;
        l.local = PivotRect(c->size(), pivot);
        // Puts the canvas's bottom-left corner at (0, 0): a 1280x720 canvas with a centred pivot
        // has its local minimum at (-640, -360), so its origin is (640, 360).
        l.origin = -l.local.min();
        l.canvas = c;
        return l;
    }
    GameObject* parent = go.parent();
    if (!parent) {
        Layout outside;  // not in an interface tree: sized as if the parent were empty
        if (rt) outside.local = PivotRect(rt->sizeDelta, rt->pivot);
        return outside;
    }
    Layout p = Resolve(*parent);
    if (!rt) return p;  // a plain object in between passes its parent's rectangle through

    const Rect& pr = p.local;
    // Anchors 0 to 1 with a sizeDelta of -20 in a 200-wide parent give 180; equal anchors leave
    // sizeDelta alone as the size.
    const Vec2 size = (rt->anchorMax - rt->anchorMin) * pr.size() + rt->sizeDelta;
    const Vec2 anchorPoint = pr.min() + pr.size() * (rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot);
    const Vec3 s = go.transform().localScale();
    Layout l;
    l.local = PivotRect(size, rt->pivot);
    // Only the parent's scale applies to the offset; the object's own scale enters on the next
    // line, so changing it leaves the pivot where it is.
    l.origin = p.origin + p.scale * (anchorPoint + rt->anchoredPosition);
    l.scale = p.scale * Vec2(s.x, s.y);
    l.canvas = p.canvas;
    return l;
}

Rect OnCanvas(const Layout& l) {
    // A rectangle squeezed below zero size covers nothing; a negative scale mirrors it.
    const Rect r{l.local.x, l.local.y, std::max(l.local.width, 0.0f), std::max(l.local.height, 0.0f)};
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    const Vec2 a = l.origin + l.scale * r.min(), b = l.origin + l.scale * r.max();
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

Rect RectTransform::rect() const { return Resolve(gameObject()).local; }

Rect RectTransform::canvasRect() const { return OnCanvas(Resolve(gameObject())); }

Rect RectTransform::screenRect() const {
    const Layout l = Resolve(gameObject());
    if (!l.canvas) return {};
    const Rect c = OnCanvas(l);
    const float k = l.canvas->scaleFactor();
    // The y axis flips, so the top edge on the canvas becomes the screen y: on a 720-pixel-high
    // screen at factor 1, a yMax of 150 lands at 570.
    return {c.x * k, static_cast<float>(Screen::height()) - c.yMax() * k, c.width * k, c.height * k};
}

Canvas* RectTransform::canvas() const { return Canvas::RootOf(gameObject()); }

void RectTransform::SetParentKeepingPlace(Transform* parent) {
    // Measured before the move, since Resolve follows the current parent.
    const Layout before = Resolve(gameObject());
    transform().SetParent(parent, false);
    if (!parent) return;
    const Layout p = Resolve(parent->gameObject());
    if (p.scale.x == 0.0f || p.scale.y == 0.0f) return;
    // canvas = origin + scale * local: the same origin, and a size that gives the same span.
    const Vec3 own = transform().localScale();
    const Vec2 scale = p.scale * Vec2(own.x, own.y);
    // Keeps the span on the canvas: 100 units at scale 1 become 50 under a total scale of 2. With
    // a zero scale on either axis the old local size stays, as there is nothing to divide by.
    const Vec2 size = (scale.x != 0.0f && scale.y != 0.0f) ? before.local.size() * before.scale / scale : before.local.size();
    const Rect& pr = p.local;
    const Vec2 anchorPoint = pr.min() + pr.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    sizeDelta = size - (anchorMax - anchorMin) * pr.size();
    // Solves Resolve's origin formula for anchoredPosition, so the pivot lands on the same canvas
    // point; the zero check above keeps this division valid.
    anchoredPosition = (before.origin - p.origin) / p.scale - anchorPoint;
}

}  // namespace fw
