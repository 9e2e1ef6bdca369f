#pragma once
// Scrollbar: a handle sliding along a track. value is where the handle is (0 at the start of
// the direction, 1 at its end), size how much of the track the handle covers. Dragging the
// handle moves it with the pointer; pressing the track elsewhere jumps the handle there first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBinding.h"

namespace fw {

class RectTransform;

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Behaviour {
    FW_COMPONENT(Scrollbar, Behaviour)

    bool interactable = true;
    /// Called with the new value whenever it changes.
    std::vector<UiBinding> onValueChanged;
    /// The handle, a child of the track (this object, or a sliding area inside it); its
    /// anchors are kept on the handle's place.
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v);  ///< clamped to [0, 1]; calls onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);  ///< clamped to [0, 1]
    ScrollDirection direction() const { return direction_; }
    void SetDirection(ScrollDirection d);

    /// The track on the screen: the handle's parent rectangle, else this object's.
    Rect trackScreenRect() const;
    /// The handle's rectangle on the screen, worked out from value and size.
    Rect handleScreenRect() const;

    // Called by the pointer routing.
    bool BeginDrag(int pointerId, Vec2 screenPos);  ///< false when not interactable
    void Drag(int pointerId, Vec2 screenPos);
    void EndDrag(int pointerId);
    bool IsDraggedBy(int pointerId) const { return dragger_ == pointerId; }

    void Awake() override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000000;
    /// Distance from the value-0 end of the track, in screen pixels.
    float Along(Vec2 screenPos, const Rect& track) const;
    float TrackLength(const Rect& track) const;
    void UpdateHandle();

    float value_ = 0.0f;
    float size_ = 0.2f;
    ScrollDirection direction_ = ScrollDirection::LeftToRight;
    int dragger_ = kNoPointer;
    float grab_ = 0.0f;  // where on the handle the pointer holds it, in pixels from its start
};

}  // namespace fw
