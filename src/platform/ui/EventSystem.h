#pragma once
// Pointer routing for the interface. Each pointer (the mouse, -1, or a touch, 0 and up) goes
// to the topmost raycast target under it: canvases by sorting order, then, within a canvas,
// the one drawn last (hierarchy pre-order: later siblings over earlier ones, children over
// their parents). The nearest Button or Scrollbar at or above that target takes the pointer;
// a target with no control, or a control that is not interactable, just swallows it.
// Pointers are independent: a finger on the pedal and another on the steering each hold their
// own control. Positions are screen pixels, origin top-left, y down.
#include "platform/math/Types.h"

namespace fw {
class Behaviour;
class Canvas;
class GameObject;
}  // namespace fw

namespace fw::ui {

/// Hooks the routing and the keyboard focus (FocusNavigation.h) into the engine; pointer and
/// focus state are dropped on Reset. Safe to call again.
void Install();
/// Forgets every pointer: nothing is held and no release runs.
void Reset();

void PointerDown(int pointerId, Vec2 screenPos);
void PointerMove(int pointerId, Vec2 screenPos);
void PointerUp(int pointerId, Vec2 screenPos);

/// The topmost raycast target at a screen point, or null.
GameObject* Raycast(Vec2 screenPos);
/// The Button or Scrollbar that a pointer going down at this point would reach, or null.
Behaviour* ControlAt(Vec2 screenPos);

/// Whether that pointer is over the interface now: the mouse wherever it was last seen, a
/// touch only while it is down.
bool IsPointerOverUI(int pointerId);
bool IsPointerOverUI(Vec2 screenPos);
/// Whether that pointer is down (on the interface or not).
bool IsPointerDown(int pointerId);

}  // namespace fw::ui
