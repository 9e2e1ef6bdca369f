#pragma once
// What the player is pressing and touching, read by the game once per frame.
//
// Whatever feeds input (the scenario harness, or SdlInput for the window) queues raw events;
// BeginFrame, run first in every frame, applies them. Each key, mouse button and finger changes
// at most once per frame: a press and release queued together show as a press in one frame and
// a release in the next, so a quick tap is never missed.
//
// Positions are in screen pixels, origin at the top left, y down.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace fw {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = -1;
    Vec2 position{0.0f, 0.0f};
    Vec2 deltaPosition{0.0f, 0.0f};  ///< moved since the last frame
    TouchPhase phase = TouchPhase::Stationary;
};

/// A pointer going down, moving or going up this frame, for the interface to route.
struct PointerEvent {
    static constexpr int kMouse = -1;
    int pointerId;  ///< kMouse for the mouse, else the finger id
    enum Kind { Down, Move, Up } kind;
    Vec2 position;
};

class Input {
public:
    // Keys by name: "A".."Z", "0".."9", "Space", "LeftShift", "RightShift", "PageUp",
    // "PageDown", "Up", "Down", "Left", "Right", "Escape", "Return", "F1", "F11", "F12", and a
    // game controller's: "PadA", "PadB", "PadX", "PadY", "PadLeftShoulder", "PadRightShoulder",
    // "PadStart", "PadBack", "PadDpadUp", "PadDpadDown", "PadDpadLeft", "PadDpadRight",
    // "PadLeftTrigger", "PadRightTrigger".
    // An unknown name reads as false and is logged once.
    static bool GetKey(const std::string& name);      ///< held
    static bool GetKeyDown(const std::string& name);  ///< went down this frame
    static bool GetKeyUp(const std::string& name);    ///< went up this frame
    static bool IsKeyName(const std::string& name);
    /// Some key or pad button went down this frame.
    static bool anyKeyDown();

    // Axes "Horizontal" (Left/A -1, Right/D +1) and "Vertical" (Down/S -1, Up/W +1).
    /// Eases toward the keys' value at 3 units/s and back to 0 at 3 units/s, in unscaled time;
    /// jumps to 0 first when the keys turn the other way.
    static float GetAxis(const std::string& name);
    /// The keys' value without easing: -1, 0 or 1.
    static float GetAxisRaw(const std::string& name);
    /// An analogue contribution (a gamepad stick) added to both readings, unsmoothed; the sum
    /// is kept in [-1, 1]. nullopt removes it.
    static void SetAxisOverride(const std::string& name, std::optional<float> value);
    /// The analogue contribution alone (0 when there is none), for readers that take the keys
    /// behind the axis separately.
    static float GetAxisAnalog(const std::string& name);

    // Buttons by name: "Jump" (Space).
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // Touches, in the order their fingers went down. An ended touch shows for one frame.
    static int touchCount();
    static Touch GetTouch(int index);

    // The mouse. The first finger down on an otherwise untouched screen also drives it
    // (button 0 and the position), so code written for a mouse works on a touch screen.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// The mouse's (button 0) and the fingers' downs, moves and ups of this frame, in order.
    static const std::vector<PointerEvent>& pointerEvents();

    // Feeding. Events take effect at the next BeginFrame.
    static void QueueKey(const std::string& name, bool down);
    /// Began puts a finger down, Moved moves it, Ended lifts it.
    static void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void QueueMouseMove(Vec2 position);
    static void QueueMouseButton(int button, bool down);

    /// Applies the queued events and eases the axes; the Input hook runs it each frame.
    static void BeginFrame();
    /// Forgets everything: held keys, touches, queued events, axis values and overrides.
    static void Reset();
};

/// Hooks Input into the frame (BeginFrame first, Reset with the engine's). Safe to call again.
void InstallInput();

}  // namespace fw
