/*
 * Translates SDL events into Input's queued events and axis overrides. Handle sorts each event by
 * type and passes it on, with key codes turned into Input's key names, positions into screen
 * pixels and SDL's finger ids into small ones. State records what is down, so ReleaseAll can lift
 * it all when the window loses focus. Pads are merged: each keeps its own held names and stick,
 * and SyncPadKey and SyncAxes send Input the combined result when it changes. Init has to succeed
 * before SDL reports controllers, and Shutdown closes those still open.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace fw {
namespace {

// Physical positions first, so W A S D sit under the same fingers on every layout.
const char* ScancodeName(SDL_Scancode sc) {
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Follows SDL's scancode order, where 0 comes after 9, so SDL_SCANCODE_0 lands on the last
    // entry.
    static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return letters[sc - SDL_SCANCODE_A];
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return digits[sc - SDL_SCANCODE_1];
    // Null means the game has no name for the key; OnKey then tries the keycode.
    switch (sc) {
        case SDL_SCANCODE_SPACE: return "Space";
        case SDL_SCANCODE_LSHIFT: return "LeftShift";
        case SDL_SCANCODE_RSHIFT: return "RightShift";
        case SDL_SCANCODE_PAGEUP: return "PageUp";
        case SDL_SCANCODE_PAGEDOWN: return "PageDown";
        case SDL_SCANCODE_UP: return "Up";
        case SDL_SCANCODE_DOWN: return "Down";
        case SDL_SCANCODE_LEFT: return "Left";
        case SDL_SCANCODE_RIGHT: return "Right";
        case SDL_SCANCODE_ESCAPE: return "Escape";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return "Return";
        case SDL_SCANCODE_F1: return "F1";
        case SDL_SCANCODE_F11: return "F11";
        case SDL_SCANCODE_F12: return "F12";
        case SDL_SCANCODE_AC_BACK: return "Escape";  // a phone's back key
        default: return nullptr;
    }
}

// For events a remapping tool or an on-screen keyboard sends without a scancode.
const char* KeycodeName(SDL_Keycode k) {
    // Goes by the letter's label, not its place on the keyboard: SDLK_c is 2 past SDLK_a and gives
    // "C".
    if (k >= SDLK_a && k <= SDLK_z) return ScancodeName(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - SDLK_a)));
    if (k >= SDLK_1 && k <= SDLK_9) return ScancodeName(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - SDLK_1)));
    // Handled apart because the keycode for 0 comes before 1, while its scancode comes after 9.
    if (k == SDLK_0) return "0";
    // Looks up the scancode for the remaining keys; one SDL does not know falls to the null
    // default.
    return ScancodeName(SDL_GetScancodeFromKey(k));
}

// The names must match Input's key list, or QueueKey drops them. Buttons without a case here give
// null and are ignored by Handle.
const char* PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        case SDL_CONTROLLER_BUTTON_X: return "PadX";
        case SDL_CONTROLLER_BUTTON_Y: return "PadY";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRightShoulder";
        case SDL_CONTROLLER_BUTTON_START: return "PadStart";
        case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadDpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadDpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadDpadRight";
        default: return nullptr;
    }
}

// One controller's own state, kept under its joystick instance id and merged with the other pads
// before Input sees it.
struct Pad {
    SDL_GameController* handle = nullptr;  // null for a pad whose events came without an added event
    std::set<std::string> held;            // its virtual keys that are down
    float x = 0.0f, y = 0.0f;              // the left stick after the dead zone, y up
};

// Mostly a record of what Input has been told, needed to send matching releases later and to avoid
// sending the same thing twice.
struct State {
    bool inited = false;
    // Zero until SetWindowSize is called; MouseToScreen then asks SDL for the size.
    int windowW = 0, windowH = 0;
    std::set<std::string> keys;                           // keyboard keys we put down
    std::set<int> mouseButtons;
    struct Finger { int id; Vec2 at; };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;  // SDL's finger -> our small id
    std::map<SDL_JoystickID, Pad> pads;
    std::set<std::string> padKeys;                        // virtual keys down on any pad
    // The last override sent for Horizontal and Vertical, in that order; empty when none is set.
    std::optional<float> axisSent[2];
};

State& S() {
    static State s;
    return s;
}

// Rescales what lies beyond the dead zone, so the value grows from 0 at its edge instead of
// jumping and still reaches 1 at full tilt. Were the dead zone 0.2, a reading of 0.6 would give
// (0.6 - 0.2) / 0.8 = 0.5. The clamp is needed because -32768 / 32767 is slightly below -1.
float StickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float mag = std::fabs(v);
    if (mag <= SdlInput::kStickDeadZone) return 0.0f;
    return std::copysign((mag - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone), v);
}

// A virtual key is down while any pad holds it.
void SyncPadKey(const std::string& name) {
    State& s = S();
    bool any = false;
    for (auto& [id, pad] : s.pads) any = any || pad.held.count(name) > 0;
    const bool was = s.padKeys.count(name) > 0;
    // If two pads hold PadA and one lets go, the key is still wanted and nothing is sent; the
    // release goes out with the second.
    if (any == was) return;
    if (any) s.padKeys.insert(name);
    else s.padKeys.erase(name);
    Input::QueueKey(name, any);
}

void SetPadKey(SDL_JoystickID which, const std::string& name, bool down) {
    // Creates the entry when a button event arrives for a pad not seen before, leaving its handle
    // null. The held set has to change before the sync, which reads it.
    Pad& pad = S().pads[which];
    if (down) pad.held.insert(name);
    else pad.held.erase(name);
    SyncPadKey(name);
}

// The stick with the larger deflection steers, so a second idle pad cannot cancel the first.
void SyncAxes() {
    // Each axis is chosen separately: sticks at -0.8 and 0.3 give -0.8. On equal deflections the
    // pad with the lower id wins, as the comparison is strict.
    State& s = S();
    float x = 0.0f, y = 0.0f;
    for (auto& [id, pad] : s.pads) {
        if (std::fabs(pad.x) > std::fabs(x)) x = pad.x;
        if (std::fabs(pad.y) > std::fabs(y)) y = pad.y;
    }
    // The order matches values and axisSent, which share the index i.
    const char* names[2] = {"Horizontal", "Vertical"};
    const float values[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        // Centred clears the override rather than pinning it at 0, and nothing is sent twice.
        std::optional<float> want = values[i] != 0.0f ? std::optional<float>(values[i]) : std::nullopt;
        if (want == s.axisSent[i]) continue;
        s.axisSent[i] = want;
        Input::SetAxisOverride(names[i], want);
    }
}

void DropPad(SDL_JoystickID which) {
    State& s = S();
    auto it = s.pads.find(which);
    if (it == s.pads.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    // The names are taken out first because erasing destroys the pad. The syncs come after the
    // erase, so the pad no longer counts and keys that it alone held are released.
    std::set<std::string> held = std::move(it->second.held);
    s.pads.erase(it);
    for (const std::string& name : held) SyncPadKey(name);
    SyncAxes();
}

void OnKey(const SDL_KeyboardEvent& k, bool down) {
    if (k.repeat) return;  // the key is already down; repeats are for typing
    // The scancode decides where it can; the keycode is a fallback for keys it does not name.
    const char* name = ScancodeName(k.keysym.scancode);
    if (!name) name = KeycodeName(k.keysym.sym);
    if (!name) return;
    // Remembered so that ReleaseAll can send the up if the real one never arrives.
    if (down) S().keys.insert(name);
    else S().keys.erase(name);
    Input::QueueKey(name, down);
}

// SDL reports the mouse in window units, which can differ from screen pixels. With a window 800
// wide and a screen 1600 wide, x = 100 becomes 200.
Vec2 MouseToScreen(Uint32 windowId, Sint32 x, Sint32 y) {
    int w = S().windowW, h = S().windowH;
    if (w <= 0 || h <= 0) {
        if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    }
    float sx = 1.0f, sy = 1.0f;
    // With no known size the scale stays 1, which also avoids dividing by zero.
    if (w > 0 && h > 0) {
        sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
        sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
    }
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL's own button numbers: left 1, middle 2, right 3, then the side buttons.
int MouseButtonIndex(Uint8 button) {
    // Right becomes 1 and middle 2, the reverse of SDL's order. A button without a case gives -1,
    // which Handle skips.
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// Input takes non-negative int ids, while SDL's are 64-bit, so each finger borrows the lowest
// number not in use: with 0 and 2 taken, the next gets 1. A number may be reused within the frame
// it was freed; Input then holds the new Began back until the next frame.
int SmallestFreeFinger() {
    std::set<int> used;
    for (auto& [key, f] : S().fingers) used.insert(f.id);
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

void OnFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // A mouse pretending to be a finger: the mouse events already said it.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    State& s = S();
    // SDL gives touch positions as fractions of the window, so 0.5 is the middle whatever the
    // size.
    const Vec2 at{f.x * static_cast<float>(Screen::width()), f.y * static_cast<float>(Screen::height())};
    const auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = s.fingers.find(key);
    if (type == SDL_FINGERDOWN) {
        // A second down for a finger already tracked is passed on as a move, so it keeps its id.
        if (it != s.fingers.end()) {
            it->second.at = at;
            Input::QueueTouch(it->second.id, TouchPhase::Moved, at);
            return;
        }
        const int id = SmallestFreeFinger();
        s.fingers[key] = {id, at};
        Input::QueueTouch(id, TouchPhase::Began, at);
    } else if (it != s.fingers.end()) {
        // A motion or up for an untracked finger does nothing, as happens to a finger still on the
        // glass after ReleaseAll.
        it->second.at = at;
        Input::QueueTouch(it->second.id, type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, at);
        if (type == SDL_FINGERUP) s.fingers.erase(it);
    }
}

void OnControllerAdded(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        log::Error("SdlInput: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // The device index counts for opening alone; the later pad events carry the instance id, so
    // pads are stored under that.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    Pad& pad = S().pads[id];
    // SDL counts how often a controller is opened, so this close undoes the second open and the
    // stored handle stays valid. An entry without a handle, made by an earlier event, is filled in
    // below and keeps its state.
    if (pad.handle) {
        SDL_GameControllerClose(gc);  // SDL says hello twice for pads present at start-up
        return;
    }
    pad.handle = gc;
    const char* name = SDL_GameControllerName(gc);
    log::Info("SdlInput: game controller \"{}\" connected", name ? name : "?");
}

void OnAxis(const SDL_ControllerAxisEvent& a) {
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            S().pads[a.which].x = StickValue(a.value);
            SyncAxes();
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            S().pads[a.which].y = -StickValue(a.value);  // SDL's y points down the stick
            SyncAxes();
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const std::string name = a.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "PadLeftTrigger" : "PadRightTrigger";
            const float v = std::clamp(static_cast<float>(a.value) / 32767.0f, 0.0f, 1.0f);
            // The held set doubles as the trigger's memory between events. Were the thresholds 0.5
            // and 0.4, a pull to 0.5 would press, easing back to 0.45 would change nothing and
            // 0.39 would release.
            const bool held = S().pads[a.which].held.count(name) > 0;
            // Two thresholds, so a trigger resting at the edge does not chatter.
            if (!held && v >= SdlInput::kTriggerDown) SetPadKey(a.which, name, true);
            else if (held && v < SdlInput::kTriggerUp) SetPadKey(a.which, name, false);
            break;
        }
        default: break;
    }
}

}  // namespace

// Calling it again after success does nothing, while a failure leaves inited false so a later call
// tries again. Keyboard, mouse and touch events do not depend on it.
bool SdlInput::Init() {
    State& s = S();
    if (s.inited) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::Error("SdlInput: game controllers are not available: {}", SDL_GetError());
        return false;
    }
    s.inited = true;
    return true;
}

// Pads are closed before the subsystem that owns their handles is shut down, and dropping each
// also releases its keys and stick. The quit is sent only if Init succeeded, because SDL counts
// the two against each other.
void SdlInput::Shutdown() {
    State& s = S();
    while (!s.pads.empty()) DropPad(s.pads.begin()->first);
    if (s.inited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.inited = false;
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(e.key, e.type == SDL_KEYDOWN); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger: Input makes its own mouse
            Input::QueueMouseMove(MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Dropped for the same reason as the motion above; otherwise one tap would arrive both
            // as a finger and as a real mouse button.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The press lands where the button went down, even with no motion before it.
            Input::QueueMouseMove(MouseToScreen(e.button.windowID, e.button.x, e.button.y));
            Input::QueueMouseButton(b, down);
            if (down) S().mouseButtons.insert(b);
            else S().mouseButtons.erase(b);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(e.tfinger, e.type); break;
        // For an added controller SDL puts the device index in which; for a removed one, the
        // instance id. That is why the two handlers take different kinds of number.
        case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: DropPad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = PadButtonName(e.cbutton.button))
                SetPadKey(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: OnAxis(e.caxis); break;
        case SDL_WINDOWEVENT:
            // Ups that happen while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default: break;
    }
}

void SdlInput::SetWindowSize(int width, int height) {
    S().windowW = width;
    S().windowH = height;
}

// Entries made by stray events have no handle and are not counted.
int SdlInput::controllerCount() {
    int n = 0;
    for (auto& [id, pad] : S().pads) n += pad.handle != nullptr;
    return n;
}

// Queues a release for everything recorded as down. If the real up arrives later after all, Input
// finds the key already up and ignores it.
void SdlInput::ReleaseAll() {
    State& s = S();
    for (const std::string& k : s.keys) Input::QueueKey(k, false);
    s.keys.clear();
    for (int b : s.mouseButtons) Input::QueueMouseButton(b, false);
    s.mouseButtons.clear();
    // Each finger lifts where it was last seen, since no newer position is known.
    for (auto& [key, f] : s.fingers) Input::QueueTouch(f.id, TouchPhase::Ended, f.at);
    s.fingers.clear();
    // Every pad must be emptied before the syncs below, or a name held on another pad would still
    // count as down.
    for (auto& [id, pad] : s.pads) {
        pad.held.clear();
        pad.x = pad.y = 0.0f;
    }
    // Copied because SyncPadKey erases from padKeys, which would break a loop running over the set
    // itself.
    const std::set<std::string> padKeys = s.padKeys;
    for (const std::string& k : padKeys) SyncPadKey(k);
    // With all sticks at 0 this removes the overrides. A stick still held over counts again from
    // its next axis event.
    SyncAxes();
}

}  // namespace fw
