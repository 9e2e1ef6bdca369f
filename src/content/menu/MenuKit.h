#pragma once
// The look the menu scene's panels share: colours, labelled buttons, the walkthrough's highlight
// ring and a plain full-screen page, so every screen of the menu reads the same.
#include "platform/core/Color.h"
#include "platform/core/Value.h"
#include "platform/ui/UiBuild.h"

namespace fw {
class Behaviour;
class GameObject;
class Sprite;
class Transform;
}  // namespace fw

namespace content::menu {

inline const fw::Color kBackdrop = fw::Color::Rgb(28, 110, 170);
/// Over the 3D backdrop: tinted enough that white text reads, clear enough that the scene shows.
inline const fw::Color kBackdropSeeThrough = fw::Color::Rgb(12, 50, 96, 96);
inline const fw::Color kPanel = fw::Color::Rgb(18, 40, 70, 235);
inline const fw::Color kDim = fw::Color::Rgb(0, 0, 0, 170);
inline const fw::Color kButton = fw::Color::Rgb(255, 176, 32);
inline const fw::Color kButtonQuiet = fw::Color::Rgb(60, 150, 220);
inline const fw::Color kHighlight = fw::Color::Rgb(255, 255, 255, 90);

/// A vector sprite made once under `name` from the shape `shape`.
fw::Sprite* SpriteOf(const char* name, const char* shape);

/// A labelled button calling `op` (with `arg`) on `target`, in `color`.
fw::GameObject* Button(fw::Transform* parent, const char* name, fw::ui::RectLayout rect, fw::Behaviour* target,
                       const char* op, fw::Value arg, const char* label, fw::Color color = kButton);

/// A faint ring shown on a button while the walkthrough points at it (its first child).
void AddHighlight(fw::GameObject* button);

/// A full-screen panel with a title and a line of text, hidden until its screen is shown.
fw::GameObject* Page(fw::Transform* canvas, const char* name, const char* title, const char* body);

}  // namespace content::menu
