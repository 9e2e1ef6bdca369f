/*
 * Turns value and size, both fractions of the track, into a handle position, and pointer positions
 * back into a value. The handle starts at value * (1 - size), so at value 1 its far end meets the
 * track's end. Setters rewrite the handle's anchors, and dragging goes through SetValue, so
 * listeners hear of it. The last pointer to begin a drag holds the bar until it ends the drag or
 * the bar is disabled.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace fw {

FW_REFLECT(Scrollbar) {
    d.Field("interactable", &Scrollbar::interactable);
    d.Field("handleRect", &Scrollbar::handleRect);
    // Writing the value through reflection notifies listeners just as a drag does.
    d.Property("value", [](const Scrollbar& s) { return s.value(); },
               [](Scrollbar& s, float v) { s.SetValue(v); });
    d.Property("size", [](const Scrollbar& s) { return s.size(); },
               [](Scrollbar& s, float v) { s.SetSize(v); });
    d.Property("direction", [](const Scrollbar& s) { return s.direction(); },
               [](Scrollbar& s, ScrollDirection v) { s.SetDirection(v); });
    d.Op("SetValue", &Scrollbar::SetValue);
}

namespace {
float Clamped(float v) { return std::isnan(v) ? 0.0f : mathf::Clamp01(v); }
bool Horizontal(ScrollDirection d) { return d == ScrollDirection::LeftToRight || d == ScrollDirection::RightToLeft; }
}  // namespace

void Scrollbar::SetValue(float v) {
    v = Clamped(v);
    // Compared after clamping, so setting 1.5 on a bar already at 1 calls nobody.
    if (v == value_) return;
    SetValueWithoutNotify(v);
    // The path only names the source in error messages; a bar nobody listens to is set every
    // frame by progress displays, so it is not built for nothing.
    if (onValueChanged.empty()) return;
    InvokeAllWith(onValueChanged, Value(value_), gameObject().Path());
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateHandle();
}

void Scrollbar::SetSize(float s) {
    size_ = Clamped(s);
    UpdateHandle();
}

void Scrollbar::SetDirection(ScrollDirection d) {
    direction_ = d;
    UpdateHandle();
}

// handleRect is a plain field and assigning it moves nothing, so the handle is first placed here.
void Scrollbar::Awake() { UpdateHandle(); }

// Forgets the pointer, so a drag does not resume when the bar is enabled again.
void Scrollbar::OnDisable() { dragger_ = kNoPointer; }

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    // With value 0.25 and size 0.2 the handle spans 0.2 to 0.4 of the track; the reversed
    // directions mirror this to 0.6 to 0.8. Only the anchors along and across the track are
    // written, so the handle's own sizeDelta and anchoredPosition still add to the result.
    const float start = value_ * (1.0f - size_), end = start + size_;
    switch (direction_) {
        case ScrollDirection::LeftToRight: h->anchorMin = {start, 0.0f}; h->anchorMax = {end, 1.0f}; break;
        case ScrollDirection::RightToLeft: h->anchorMin = {1.0f - end, 0.0f}; h->anchorMax = {1.0f - start, 1.0f}; break;
        case ScrollDirection::BottomToTop: h->anchorMin = {0.0f, start}; h->anchorMax = {1.0f, end}; break;
        case ScrollDirection::TopToBottom: h->anchorMin = {0.0f, 1.0f - end}; h->anchorMax = {1.0f, 1.0f - start}; break;
    }
}

Rect Scrollbar::trackScreenRect() const {
    if (RectTransform* h = handleRect.Get())
        if (GameObject* p = h->gameObject().parent())
            if (auto* track = p->GetComponent<RectTransform>()) return track->screenRect();
    auto* own = GetComponent<RectTransform>();
    return own ? own->screenRect() : Rect{};
}

float Scrollbar::TrackLength(const Rect& track) const { return Horizontal(direction_) ? track.width : track.height; }

float Scrollbar::Along(Vec2 p, const Rect& t) const {
    // Screen y grows downwards, so "bottom to top" counts up from the track's lower edge.
    switch (direction_) {
        case ScrollDirection::LeftToRight: return p.x - t.x;
        case ScrollDirection::RightToLeft: return t.xMax() - p.x;
        case ScrollDirection::BottomToTop: return t.yMax() - p.y;
        case ScrollDirection::TopToBottom: return p.y - t.y;
    }
    return 0.0f;
}

// Uses the same sums as UpdateHandle, but in pixels of the track, so it needs no handle object and
// leaves out any sizeDelta the handle has.
Rect Scrollbar::handleScreenRect() const {
    const Rect t = trackScreenRect();
    const float len = TrackLength(t);
    const float start = value_ * (1.0f - size_) * len, extent = size_ * len;
    switch (direction_) {
        case ScrollDirection::LeftToRight: return {t.x + start, t.y, extent, t.height};
        case ScrollDirection::RightToLeft: return {t.xMax() - start - extent, t.y, extent, t.height};
        case ScrollDirection::BottomToTop: return {t.x, t.yMax() - start - extent, t.width, extent};
        case ScrollDirection::TopToBottom: return {t.x, t.y + start, t.width, extent};
    }
    return {};
}

bool Scrollbar::BeginDrag(int pointerId, Vec2 screenPos) {
    if (!interactable || !isActiveAndEnabled()) return false;
    const Rect t = trackScreenRect();
    const float len = TrackLength(t);
    const float at = Along(screenPos, t);
    const float start = value_ * (1.0f - size_) * len, extent = size_ * len;
    // Set before the Drag call below, which ignores any pointer but this one.
    dragger_ = pointerId;
    if (at >= start && at <= start + extent) {
        // Remembers the grip, so the handle does not jump when it is first pressed.
        grab_ = at - start;
    } else {
        grab_ = extent * 0.5f;  // off the handle: centre it under the pointer, then drag from there
        Drag(pointerId, screenPos);
    }
    return true;
}

void Scrollbar::Drag(int pointerId, Vec2 screenPos) {
    if (pointerId != dragger_ || !interactable) return;
    const Rect t = trackScreenRect();
    // The handle's start can travel only the part of the track it does not cover: 160 pixels for
    // size 0.2 on a 200-pixel track.
    const float range = TrackLength(t) * (1.0f - size_);
    if (range <= 0.0f) return;  // the handle fills the track: nowhere to go
    // Pressing that track at 150 with the 40-pixel handle centred (grab 20) gives 130 / 160 =
    // 0.8125; going past either end is clamped by SetValue.
    SetValue((Along(screenPos, t) - grab_) / range);
}

void Scrollbar::EndDrag(int pointerId) {
    // Another pointer's release leaves the current drag going.
    if (pointerId == dragger_) dragger_ = kNoPointer;
}

}  // namespace fw
