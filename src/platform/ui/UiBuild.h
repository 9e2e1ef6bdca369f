#pragma once
// Short-hands for scene builders: interface objects with their rectangle, look and wiring in
// one call. Every object made here has a RectTransform.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Value.h"
#include "platform/math/Types.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace fw {
class Behaviour;
class GameObject;
class RectTransform;
class Sprite;
class Transform;
}  // namespace fw

namespace fw::ui {

/// A RectTransform's settings. The defaults are a 100 x 100 box in the parent's centre.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

    /// A box of `size` pinned at one anchor point, which is also its pivot (so (1, 1) puts
    /// its top-right corner `position` away from the parent's top-right corner).
    static RectLayout At(Vec2 anchor, Vec2 position, Vec2 size);
    /// Stretched over the parent, inset by these margins in canvas units.
    static RectLayout Fill(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
};

void Apply(RectTransform& rt, const RectLayout& rect);

/// A root canvas at the reference size, drawn in `sortingOrder`.
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
/// An empty interface object, for grouping.
GameObject* MakeRect(Transform* parent, const std::string& name, RectLayout rect);
/// An Image: a coloured rectangle, or a sprite when one is given.
GameObject* MakePanel(Transform* parent, const std::string& name, RectLayout rect,
                      Color color = Color::White(), Sprite* sprite = nullptr);
GameObject* MakeText(Transform* parent, const std::string& name, RectLayout rect, const std::string& text,
                     int fontSize = 32, TextAlignment alignment = TextAlignment::MiddleCenter,
                     Color color = Color::White());
/// An Image with a Button whose click calls `operation` on `target` (no binding when the
/// operation is empty), and, when `label` is given, a "Label" text filling it.
GameObject* MakeButton(Transform* parent, const std::string& name, RectLayout rect, Behaviour* target,
                       const std::string& operation, Value arg = {}, const std::string& label = "");
/// A Scrollbar with its track image and a "Handle" image child, wired to `target` when given
/// (its operation gets the value).
GameObject* MakeScrollbar(Transform* parent, const std::string& name, RectLayout rect, ScrollDirection direction,
                          float size, Behaviour* target = nullptr, const std::string& operation = "");

}  // namespace fw::ui
