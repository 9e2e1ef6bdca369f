#pragma once
// Turns the window's SDL events into Input's queue: keys by our names, the mouse and fingers in
// screen pixels, and game controllers as the left stick's axes plus "Pad..." virtual keys.
// The window's event pump hands every event to Handle; this file never makes a window.
union SDL_Event;

namespace fw {

class SdlInput {
public:
    /// Stick deflection (of full travel) that reads as centred; the rest is stretched to 0..1.
    static constexpr float kStickDeadZone = 0.25f;
    /// A trigger goes down past this much travel and up again below kTriggerUp.
    static constexpr float kTriggerDown = 0.5f;
    static constexpr float kTriggerUp = 0.3f;

    /// Starts SDL's game controller subsystem; connected pads then arrive as added events.
    /// Safe to call again. False (logged) when SDL refuses.
    static bool Init();
    /// Closes the pads and stops the subsystem Init started.
    static void Shutdown();

    static void Handle(const SDL_Event& event);

    /// The window's size in the units of its mouse events. Mouse positions are scaled from it
    /// to Screen's size, the pixels the interface lays out in. 0 x 0 (the default) looks the
    /// window up from each event; with no window either, positions pass through unscaled.
    static void SetWindowSize(int width, int height);

    /// Pads opened through added events and not yet removed.
    static int controllerCount();
    /// Lifts every key, finger and pad button this has put down and centres the stick, as
    /// when the window loses focus.
    static void ReleaseAll();
};

}  // namespace fw
