/*
 * Turns queued raw input into a steady picture the game can read all through one frame. The Queue
 * functions check their arguments and append to one queue. BeginFrame then saves the last held
 * flags, lets an Applier work through the queue, puts back what has to wait a frame, rebuilds the
 * mouse and eases the axes. The getters read that shared state, which lives behind S(), and find a
 * press or a release by comparing held with prev. BeginFrame must therefore run once per frame,
 * before the game reads anything.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace fw {
namespace {

// These take the indices from 36 on, after the 26 letters and 10 digits, and are found through
// KeyIndex's map, so their order among themselves is free.
constexpr const char* kNamedKeys[] = {"Space", "LeftShift", "RightShift", "PageUp", "PageDown",
                                      "Up",    "Down",      "Left",       "Right",  "Escape",
                                      "Return", "F1",       "F11",        "F12",
                                      // a game controller's buttons and triggers, held like keys
                                      "PadA", "PadB", "PadX", "PadY", "PadLeftShoulder", "PadRightShoulder",
                                      "PadStart", "PadBack", "PadDpadUp", "PadDpadDown", "PadDpadLeft",
                                      "PadDpadRight", "PadLeftTrigger", "PadRightTrigger"};

// A key's place in this list is its index in the held and prev flags. Letters must stay at 0 to 25
// and digits at 26 to 35, because KeyIndex computes those without looking here.
const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (const char* k : kNamedKeys) n.emplace_back(k);
        return n;
    }();
    return names;
}

// Gives -1 for an unknown name. "D" is 3, "7" is 26 + 7 = 33 and "Space", the first named key, is
// 36.
int KeyIndex(const std::string& name) {
    // Controls ask for their keys by name every frame: looked up, not searched for. A letter
    // or a digit is where KeyNames puts it.
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= '0' && c <= '9') return 26 + (c - '0');
    }
    // Built on the first call that needs it. A single character that is neither a capital letter
    // nor a digit also ends up here and is not found.
    static const std::unordered_map<std::string, int> index = [] {
        std::unordered_map<std::string, int> m;
        const auto& names = KeyNames();
        for (size_t i = 0; i < names.size(); ++i) m.emplace(names[i], static_cast<int>(i));
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

int Key(const char* name) { return KeyIndex(name); }

// Two interchangeable keys for each direction, kept as key indices. KeysValue uses them without a
// check, so every name given in Axes must be in KeyNames.
struct AxisDef {
    const char* name;
    int negative[2];
    int positive[2];
};

// An axis's position here also indexes axisValue and axisOverride in State, so another axis needs
// those arrays to grow with this one.
const std::array<AxisDef, 2>& Axes() {
    static const std::array<AxisDef, 2> axes{{
        {"Horizontal", {Key("Left"), Key("A")}, {Key("Right"), Key("D")}},
        {"Vertical", {Key("Down"), Key("S")}, {Key("Up"), Key("W")}},
    }};
    return axes;
}

// The button is stored as a key index, so it shares the held flags and edges of that key and keeps
// no state of its own.
struct ButtonDef {
    const char* name;
    int key;
};

const std::array<ButtonDef, 1>& Buttons() {
    static const std::array<ButtonDef, 1> buttons{{{"Jump", Key("Space")}}};
    return buttons;
}

constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
constexpr int kMouseButtons = 7;

// Holds an index QueueKey has already resolved, which lets Applier use it without a range check.
struct KeyEvent { int key; bool down; };
struct TouchEvent { int finger; TouchPhase phase; Vec2 position; };
struct MouseMoveEvent { Vec2 position; };
struct MouseButtonEvent { int button; bool down; };
using Event = std::variant<KeyEvent, TouchEvent, MouseMoveEvent, MouseButtonEvent>;

// Flags for this frame and the one before. Down is held now but not before, Up the reverse, so an
// edge lasts exactly until prev is next copied from held.
struct EdgeSet {
    std::vector<bool> held, prev;
    explicit EdgeSet(size_t n) : held(n, false), prev(n, false) {}
    bool Down(size_t i) const { return held[i] && !prev[i]; }
    bool Up(size_t i) const { return !held[i] && prev[i]; }
    void Clear() {
        std::fill(held.begin(), held.end(), false);
        std::fill(prev.begin(), prev.end(), false);
    }
};

struct State {
    EdgeSet keys{KeyNames().size()};
    EdgeSet mouse{kMouseButtons};  // what the game reads: the real mouse or the primary finger
    // The physical buttons, kept apart from the finger's press so that lifting the primary finger
    // does not let go of a button still held on a real mouse.
    std::array<bool, kMouseButtons> realMouse{};
    Vec2 mousePos{0.0f, 0.0f};
    std::vector<Touch> touches;
    std::optional<int> primaryFinger;  // the finger driving the mouse, if any
    std::vector<PointerEvent> pointer;
    std::vector<Event> queue;
    std::array<float, 2> axisValue{};
    // An empty entry means no analogue input; values are added when an axis is read and never
    // enter the eased axisValue.
    std::array<std::optional<float>, 2> axisOverride{};
    // Part of State, so after a Reset a misspelt name is reported once more.
    std::set<std::string> complained;
};

State& S() {
    static State s;
    return s;
}

// Each misspelt name is reported once, not once per frame it is polled.
void Complain(const char* what, const std::string& name) {
    // The kind is part of the entry, so the same wrong name used as a key and as an axis is
    // reported for both.
    if (S().complained.insert(std::string(what) + ":" + name).second)
        log::Error("Input: there is no {} called \"{}\"", what, name);
}

int CheckedKey(const std::string& name) {
    int k = KeyIndex(name);
    if (k < 0) Complain("key", name);
    return k;
}

int CheckedAxis(const std::string& name) {
    const auto& axes = Axes();
    for (size_t i = 0; i < axes.size(); ++i)
        if (name == axes[i].name) return static_cast<int>(i);
    Complain("axis", name);
    return -1;
}

// Returns the index of the key behind the button, not the button's own position.
int CheckedButton(const std::string& name) {
    for (const auto& b : Buttons())
        if (name == b.name) return b.key;
    Complain("button", name);
    return -1;
}

bool ValidMouseButton(int button) { return button >= 0 && button < kMouseButtons; }

// Also finds a touch that ended this frame, as it stays listed until the next BeginFrame. The
// pointer goes stale once touches grows or shrinks.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// Ended touches are still listed, and counting them would keep a finger that lands in the frame
// another lifts from driving the mouse.
bool AnyFingerDown() {
    for (auto& t : S().touches)
        if (t.phase != TouchPhase::Ended) return true;
    return false;
}

// What one event belongs to: a later event for the same thing waits behind a deferred one.
std::pair<int, int> DeviceOf(const Event& e) {
    if (auto* k = std::get_if<KeyEvent>(&e)) return {0, k->key};
    if (auto* t = std::get_if<TouchEvent>(&e)) return {1, t->finger};
    // Moves and all buttons of the mouse share one device, so a move queued after a deferred
    // release waits with it and the release still happens at its own position.
    return {2, 0};
}

// Made anew by each BeginFrame, since its sets remember what has already changed in that frame.
// Returning true means the event is used up, even if it had no effect; false asks BeginFrame to
// keep it for the next frame.
class Applier {
public:
    /// False when the event would be a second change of its key, button or finger this frame.
    bool operator()(const KeyEvent& e) {
        State& s = S();
        // Repeating the present state is no change, so it neither uses up the key's one change nor
        // waits.
        if (s.keys.held[e.key] == e.down) return true;
        // With down, up, down queued for one key, this frame takes the first down, the next frame
        // the up and the one after that the second down.
        if (!changedKeys_.insert(e.key).second) return false;
        s.keys.held[e.key] = e.down;
        return true;
    }

    bool operator()(const MouseButtonEvent& e) {
        State& s = S();
        if (s.realMouse[e.button] == e.down) return true;
        if (!changedButtons_.insert(e.button).second) return false;
        s.realMouse[e.button] = e.down;
        // Just button 0 becomes a pointer event. It carries the position left by the moves queued
        // before it, so a feeder should queue the move first.
        if (e.button == 0)
            s.pointer.push_back({PointerEvent::kMouse, e.down ? PointerEvent::Down : PointerEvent::Up, s.mousePos});
        return true;
    }

    bool operator()(const MouseMoveEvent& e) {
        State& s = S();
        if (e.position == s.mousePos) return true;
        s.mousePos = e.position;
        s.pointer.push_back({PointerEvent::kMouse, PointerEvent::Move, e.position});
        return true;
    }

    bool operator()(const TouchEvent& e) {
        State& s = S();
        Touch* t = FindTouch(e.finger);
        const bool changed = changedFingers_.count(e.finger) > 0;
        switch (e.phase) {
            case TouchPhase::Began:
                // Lifted or put down this frame: the next change waits for the next frame.
                if (changed || (t && t->phase == TouchPhase::Began)) return false;
                // The finger is already down from an earlier frame, so a second Began only moves
                // it.
                if (t) return Move(*t, e.position);
                changedFingers_.insert(e.finger);
                // Has to run before the new touch is listed, or the finger would count itself. If
                // finger 0 lifts while finger 1 stays down, finger 1 does not take over; the next
                // primary is one that lands when no other is down.
                if (!AnyFingerDown()) s.primaryFinger = e.finger;
                s.touches.push_back({e.finger, e.position, {0.0f, 0.0f}, TouchPhase::Began});
                Follow(e.finger, e.position);
                s.pointer.push_back({e.finger, PointerEvent::Down, e.position});
                return true;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Moves of a finger that is not down are dropped rather than deferred.
                if (!t || t->phase == TouchPhase::Ended) return true;
                if (t->phase == TouchPhase::Began) return false;  // a touch begins where it went down
                return Move(*t, e.position);
            case TouchPhase::Ended:
                if (!t || t->phase == TouchPhase::Ended) return true;
                if (changed) return false;
                changedFingers_.insert(e.finger);
                // Adds the last stretch before the position is overwritten. Moves add up the same
                // way: x going 10, 14, 17 within one frame gives a delta of 7.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
                // Must come before the reset below, because Follow ignores a finger that is no
                // longer primary and the mouse would miss the lift position.
                Follow(e.finger, e.position);
                if (s.primaryFinger == e.finger) s.primaryFinger.reset();
                s.pointer.push_back({e.finger, PointerEvent::Up, e.position});
                return true;
        }
        return true;
    }

private:
    bool Move(Touch& t, Vec2 position) {
        if (position == t.position) return true;
        t.deltaPosition += position - t.position;
        t.position = position;
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        Follow(t.fingerId, position);
        S().pointer.push_back({t.fingerId, PointerEvent::Move, position});
        return true;
    }

    static void Follow(int finger, Vec2 position) {
        if (S().primaryFinger == finger) S().mousePos = position;
    }

    std::set<int> changedKeys_, changedButtons_, changedFingers_;
};

// Opposite directions cancel to 0, and holding both keys of one direction still counts as 1.
float KeysValue(const AxisDef& a) {
    const auto& held = S().keys.held;
    float v = 0.0f;
    if (held[a.negative[0]] || held[a.negative[1]]) v -= 1.0f;
    if (held[a.positive[0]] || held[a.positive[1]]) v += 1.0f;
    return v;
}

// Keys at -1 with a stick at 0.4 read as -0.6; keys at 1 with the same stick are clamped to 1.
float WithOverride(float v, int axis) {
    const auto& o = S().axisOverride[axis];
    return o ? mathf::Clamp(v + *o, -1.0f, 1.0f) : v;
}

// Moves the stored key values only. With dt at 0.1 a step is at most 3 * 0.1 = 0.3.
void EaseAxes(float dt) {
    State& s = S();
    const auto& axes = Axes();
    for (size_t i = 0; i < axes.size(); ++i) {
        float& v = s.axisValue[i];
        const float target = KeysValue(axes[i]);
        if (target != 0.0f) {
            // Turning from 0.8 to the other side starts again from 0, so a step of 0.3 gives -0.3
            // at once instead of 0.5.
            if (v != 0.0f && (v > 0.0f) != (target > 0.0f)) v = 0.0f;
            v = mathf::MoveTowards(v, target, kSensitivity * dt);
        } else {
            v = mathf::MoveTowards(v, 0.0f, kGravity * dt);
        }
    }
}

}  // namespace

bool Input::IsKeyName(const std::string& name) { return KeyIndex(name) >= 0; }

// Covers the keyboard and the pad names, but not mouse buttons or touches.
bool Input::anyKeyDown() {
    const EdgeSet& k = S().keys;
    for (size_t i = 0; i < k.held.size(); ++i)
        if (k.Down(i)) return true;
    return false;
}

bool Input::GetKey(const std::string& name) {
    int k = CheckedKey(name);
    return k >= 0 && S().keys.held[k];
}

bool Input::GetKeyDown(const std::string& name) {
    int k = CheckedKey(name);
    return k >= 0 && S().keys.Down(k);
}

bool Input::GetKeyUp(const std::string& name) {
    int k = CheckedKey(name);
    return k >= 0 && S().keys.Up(k);
}

float Input::GetAxis(const std::string& name) {
    int a = CheckedAxis(name);
    return a < 0 ? 0.0f : WithOverride(S().axisValue[a], a);
}

float Input::GetAxisRaw(const std::string& name) {
    int a = CheckedAxis(name);
    return a < 0 ? 0.0f : WithOverride(KeysValue(Axes()[a]), a);
}

void Input::SetAxisOverride(const std::string& name, std::optional<float> value) {
    int a = CheckedAxis(name);
    if (a >= 0) S().axisOverride[a] = value;
}

float Input::GetAxisAnalog(const std::string& name) {
    int a = CheckedAxis(name);
    return a < 0 ? 0.0f : S().axisOverride[a].value_or(0.0f);
}

bool Input::GetButton(const std::string& name) {
    int k = CheckedButton(name);
    return k >= 0 && S().keys.held[k];
}

bool Input::GetButtonDown(const std::string& name) {
    int k = CheckedButton(name);
    return k >= 0 && S().keys.Down(k);
}

bool Input::GetButtonUp(const std::string& name) {
    int k = CheckedButton(name);
    return k >= 0 && S().keys.Up(k);
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// A bad index is logged on every call and gives a default Touch with finger id -1. Indices shift
// when ended touches are removed, so follow a finger across frames by its fingerId.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        log::Error("Input: there is no touch {} (touch count {})", index, touchCount());
        return {};
    }
    return S().touches[index];
}

Vec2 Input::mousePosition() { return S().mousePos; }

bool Input::GetMouseButton(int button) { return ValidMouseButton(button) && S().mouse.held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidMouseButton(button) && S().mouse.Down(button); }
bool Input::GetMouseButtonUp(int button) { return ValidMouseButton(button) && S().mouse.Up(button); }

// The list is cleared and refilled by BeginFrame, so copy what must outlive the frame.
const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointer; }

void Input::QueueKey(const std::string& name, bool down) {
    int k = CheckedKey(name);
    if (k >= 0) S().queue.push_back(KeyEvent{k, down});
}

// Negative ids are refused because -1 stands for the mouse in PointerEvent and for no finger in a
// default Touch.
void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (fingerId < 0) {
        Complain("finger", std::to_string(fingerId));
        return;
    }
    S().queue.push_back(TouchEvent{fingerId, phase, position});
}

void Input::QueueMouseMove(Vec2 position) { S().queue.push_back(MouseMoveEvent{position}); }

// This range check is what lets Applier index realMouse directly.
void Input::QueueMouseButton(int button, bool down) {
    if (!ValidMouseButton(button)) {
        Complain("mouse button", std::to_string(button));
        return;
    }
    S().queue.push_back(MouseButtonEvent{button, down});
}

void Input::BeginFrame() {
    State& s = S();
    // Copied before any event is applied; otherwise held and prev would agree and no edge would
    // show.
    s.keys.prev = s.keys.held;
    s.mouse.prev = s.mouse.held;
    s.pointer.clear();
    // Ended touches must go before the loop below, which would turn them into Stationary ones that
    // stay down.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }

    std::vector<Event> queue = std::move(s.queue);
    s.queue.clear();
    std::vector<Event> later;
    std::set<std::pair<int, int>> waiting;
    Applier apply;
    for (const Event& e : queue) {
        auto device = DeviceOf(e);
        // The waiting test comes first, so a later event of a deferred device is not even tried
        // and cannot overtake it.
        if (waiting.count(device) || !std::visit(apply, e)) {
            waiting.insert(device);
            later.push_back(e);
        }
    }
    // Deferred events lead the next frame's queue, as new ones are appended behind them.
    s.queue = std::move(later);

    // Rebuilt from the real buttons each frame, then the primary finger is laid over button 0.
    // When that finger lifts, button 0 goes up by itself unless the real one is held.
    for (int b = 0; b < kMouseButtons; ++b) s.mouse.held[b] = s.realMouse[b];
    if (s.primaryFinger) s.mouse.held[0] = true;

    // Runs after the events so that a key pressed this frame already moves its axis.
    EaseAxes(Time::unscaledDeltaTime());
}

// Held and prev are both wiped, so keys that were down show no release edge.
void Input::Reset() { S() = State{}; }

// The flag keeps the hooks from being added twice; a second BeginFrame in one frame would copy
// held over prev and wipe out the edges.
void InstallInput() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Get().AddHook(HookPhase::Input, [] { Input::BeginFrame(); });
    Engine::Get().AddHook(HookPhase::Reset, [] { Input::Reset(); });
}

}  // namespace fw
