#pragma once
// Keyboard and pad focus: at most one focused control, moved by the arrow keys, the d-pad and
// the left stick, and pressed by Return (the keypad's Enter too), Space or the pad's A. A press
// is a pointer going down at the control's centre and up again when the key is let go, so it
// runs the same bindings, the same click sound and the same hit rules as a finger: a covered,
// hidden or locked control is never pressed.
//
// What can take the focus: a visible, interactable button with click bindings whose centre is
// not covered, on a canvas that allows key navigation. Held controls (the pedals) are left to
// the control bindings.
//
// When the keys are ours: only while no control of a canvas with key navigation off can be
// reached. The riding controls' canvas turns it off, so while the ride can be steered the arrows
// steer, Space brakes and nothing here moves; a panel drawn over those controls (pause, the
// outcome panels) covers them, and the keys move the focus on it. Escape and the pad's B stay
// with the control bindings, which press each screen's way back.
//
// The ring: shown once a key (other than Escape, a phone's back key) or a pad button is used and
// hidden as soon as a pointer moves or goes down, so a touch or mouse player never sees it. The first navigation key while it is
// hidden only shows it. When a new panel comes up on top, or the focused control goes, the focus
// moves to that panel's control marked focusFirst, else its first control in reading order, or
// back to the control it had when that panel was last on top.
#include "platform/ui/FocusSearch.h"

namespace fw {
class Button;
}

namespace fw::ui {

/// Reads the keys, moves and presses; the Input hook (after Input::BeginFrame) runs it each
/// frame. Installed by ui::Install.
void UpdateFocus();
/// Forgets the focus, the ring and any press under way (the engine's Reset).
void ResetFocus();

/// The control the ring is drawn around now, or null (ring hidden, or nothing can take it).
Button* FocusedControl();

/// Pointer id of the focus's presses, kept apart from the mouse, touches and scripted pointers.
inline constexpr int kFocusPointerId = -2;

/// Seconds a held direction waits before it repeats, and between repeats (real time, so a
/// paused ride's panel scrolls too).
inline constexpr float kFocusRepeatDelay = 0.4f;
inline constexpr float kFocusRepeatInterval = 0.12f;
/// Stick deflection that counts as a push, and the one it must fall below to count as let go.
inline constexpr float kFocusStickPush = 0.5f;
inline constexpr float kFocusStickRelease = 0.35f;

}  // namespace fw::ui
