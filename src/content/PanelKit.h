#pragma once
// The look the riding scenes' panels share: a dimmed screen with a box in the middle, a title and
// a column of wide buttons; kept in one place so the test course's pause and the ride's panels match.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Value.h"
#include "platform/math/Types.h"
#include "platform/ui/UiBuild.h"

namespace fw {
class Behaviour;
class GameObject;
class Sprite;
class Transform;
}  // namespace fw

namespace content::panels {

inline const fw::Color kPanel = fw::Color::Rgb(10, 20, 35, 200);
inline const fw::Color kDim = fw::Color::Rgb(0, 0, 0, 150);
inline const fw::Color kButton = fw::Color::Rgb(255, 176, 32);
inline const fw::Color kButtonQuiet = fw::Color::Rgb(60, 150, 220);

/// A canvas of its own drawn in `sortingOrder`, expanded so a 1280 x 720 layout stays whole at
/// 4:3 and held upright.
fw::GameObject* ExpandedCanvas(const char* name, int sortingOrder, fw::Transform* parent = nullptr);

/// A dimmed layer over the whole canvas named `name`, holding a box of `size` in the middle
/// (returned in `box`) with `title` across its top when one is given.
fw::GameObject* DimmedBox(fw::Transform* canvas, const char* name, fw::Vec2 size, const char* title,
                          fw::Transform*& box);

/// A wide labelled button calling `op` (with `arg`) on `target`.
fw::GameObject* LabelButton(fw::Transform* parent, const char* name, fw::ui::RectLayout rect, fw::Behaviour* target,
                            const char* op, fw::Value arg, const char* label, fw::Color color = kButton);

struct RowButton {
    const char* name;   ///< the object's name
    const char* op;     ///< operation of the target
    const char* label;  ///< what the player reads
};

/// Buttons side by side along the bottom of `box`, centred, each `size`, `gap` apart.
std::vector<fw::GameObject*> ButtonRow(fw::Transform* box, fw::Behaviour* target, const std::vector<RowButton>& buttons,
                                       fw::Vec2 size, float gap, float bottom);

/// A vector sprite by its shape's name.
fw::Sprite* Icon(const char* shape);

}  // namespace content::panels
