#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScript.h"

namespace fw::ui {
namespace {

// A few panels deep is as far as a player goes back with Escape.
constexpr size_t kRemembered = 8;
const char* const kPressKeys[] = {"Return", "Space", "PadA"};

struct DirectionKeys {
    FocusDirection direction;
    const char* key;
    const char* pad;
};
constexpr DirectionKeys kDirections[] = {
    {FocusDirection::Up, "Up", "PadDpadUp"},
    {FocusDirection::Down, "Down", "PadDpadDown"},
    {FocusDirection::Left, "Left", "PadDpadLeft"},
    {FocusDirection::Right, "Right", "PadDpadRight"},
};

struct Candidate {
    Button* button;
    Rect rect;
    GameObject* panel;  // what it belongs to, as PanelOf says
};

struct Remembered {
    Ref<GameObject> panel;
    Ref<Button> button;
};

struct State {
    Ref<Button> focused;
    Ref<GameObject> topPanel;
    bool ringWanted = false;  // a key was used since the pointer last was
    bool ringShown = false;   // the ring was up after the last update
    Ref<Button> pressing;     // held down by the focus pointer
    std::optional<FocusDirection> held;
    float nextRepeat = 0.0f;
    std::optional<FocusDirection> stick;
    std::vector<Remembered> memory;  // the focus each panel had when it was last on top
};

State& S() {
    static State s;
    return s;
}

void CollectCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) {
        out.push_back(c);
        return;
    }
    for (auto& k : go.children()) CollectCanvases(*k, out);
}

// Root canvases that draw, bottom first, as the renderer and the pointer routing order them.
std::vector<Canvas*> Canvases() {
    std::vector<Canvas*> out;
    Engine& e = Engine::Get();
    if (Scene* s = e.activeScene())
        for (auto& r : s->roots()) CollectCanvases(*r, out);
    for (auto& r : e.persistentScene()->roots()) CollectCanvases(*r, out);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Pre-order: a later button in the list is drawn over an earlier one.
void CollectButtons(GameObject& go, std::vector<Button*>& out) {
    if (!go.activeInHierarchy()) return;
    for (Button* b : go.GetComponents<Button>()) out.push_back(b);
    for (auto& k : go.children()) CollectButtons(*k, out);
}

// The object right under the canvas that holds the control; the canvas itself for a control
// placed straight on it.
GameObject* PanelOf(GameObject& go, GameObject& canvasObject) {
    GameObject* g = go.parent();
    if (!g || g == &canvasObject) return &canvasObject;
    while (g->parent() && g->parent() != &canvasObject) g = g->parent();
    return g;
}

// What a finger could press now: shown, switched on, unlocked and not covered at its centre.
bool Reachable(Button& b) {
    Vec2 at;
    return b.isActiveAndEnabled() && b.interactable && IsVisible(b.gameObject()) && Topmost(b, at);
}

// The controls that can take the focus, in drawing order; none while a control of a canvas
// without key navigation can be reached (the ride is being played).
std::vector<Candidate> Candidates() {
    const std::vector<Canvas*> canvases = Canvases();
    std::vector<Button*> buttons;
    for (Canvas* c : canvases) {
        if (c->keyNavigation) continue;
        buttons.clear();
        CollectButtons(c->gameObject(), buttons);
        for (Button* b : buttons)
            if (Reachable(*b)) return {};
    }
    std::vector<Candidate> out;
    for (Canvas* c : canvases) {
        if (!c->keyNavigation) continue;
        buttons.clear();
        CollectButtons(c->gameObject(), buttons);
        for (Button* b : buttons)
            if (!b->onClick.empty() && Reachable(*b))
                out.push_back({b, b->GetComponent<RectTransform>()->screenRect(), PanelOf(b->gameObject(), c->gameObject())});
    }
    return out;
}

const Candidate* Find(const std::vector<Candidate>& cs, const Button* b) {
    for (const Candidate& c : cs)
        if (c.button == b) return &c;
    return nullptr;
}

Button* DefaultIn(const std::vector<Candidate>& cs, const GameObject* panel) {
    std::vector<Rect> rects;
    std::vector<Button*> buttons;
    for (const Candidate& c : cs) {
        if (c.panel != panel) continue;
        if (c.button->focusFirst) return c.button;
        rects.push_back(c.rect);
        buttons.push_back(c.button);
    }
    const int i = FirstInReadingOrder(rects);
    return i < 0 ? nullptr : buttons[static_cast<size_t>(i)];
}

Button* Recall(const std::vector<Candidate>& cs, const GameObject* panel) {
    for (const Remembered& m : S().memory)
        if (m.panel.Get() == panel && Find(cs, m.button.Get())) return m.button.Get();
    return nullptr;
}

void Remember(const Candidate& c) {
    auto& memory = S().memory;
    std::erase_if(memory, [&](const Remembered& m) { return !m.panel || m.panel.Get() == c.panel; });
    memory.insert(memory.begin(), {c.panel, c.button});
    if (memory.size() > kRemembered) memory.resize(kRemembered);
}

// Lifts the focus pointer: over its control (a click, when it is still on top there) or away
// from it (no click).
void LiftPress(bool over) {
    State& s = S();
    if (!IsPointerDown(kFocusPointerId)) {
        s.pressing.Reset();
        return;
    }
    Vec2 at{-1.0f, -1.0f};
    if (Button* b = s.pressing.Get(); b && over)
        if (auto* rt = b->GetComponent<RectTransform>()) at = rt->screenRect().center();
    s.pressing.Reset();
    PointerUp(kFocusPointerId, at);
}

void SetFocus(const std::vector<Candidate>& cs, Button* b) {
    State& s = S();
    if (s.pressing && s.pressing.Get() != b) LiftPress(false);
    s.focused = b;
    if (const Candidate* c = Find(cs, b)) Remember(*c);
}

bool DirectionHeld(FocusDirection d) {
    const State& s = S();
    for (const DirectionKeys& k : kDirections)
        if (k.direction == d && (Input::GetKey(k.key) || Input::GetKey(k.pad))) return true;
    return s.stick == d;
}

// The stick as a direction, with a lower threshold to let go than to push, so it never chatters.
std::optional<FocusDirection> StickDirection(std::optional<FocusDirection> was) {
    const float x = Input::GetAxisAnalog("Horizontal"), y = Input::GetAxisAnalog("Vertical");
    if (was) {
        const float along = (*was == FocusDirection::Left || *was == FocusDirection::Right) ? x : y;
        const float sign = (*was == FocusDirection::Right || *was == FocusDirection::Up) ? 1.0f : -1.0f;
        if (along * sign >= kFocusStickRelease) return was;
    }
    if (std::max(std::fabs(x), std::fabs(y)) < kFocusStickPush) return std::nullopt;
    if (std::fabs(x) >= std::fabs(y)) return x > 0.0f ? FocusDirection::Right : FocusDirection::Left;
    return y > 0.0f ? FocusDirection::Up : FocusDirection::Down;  // the stick's y points up
}

// The push of this frame: a key, the d-pad or the stick going that way, or a held one repeating.
std::optional<FocusDirection> Pushed() {
    State& s = S();
    const float now = Time::unscaledTime();
    const std::optional<FocusDirection> stick = StickDirection(s.stick);
    const bool stickNew = stick && stick != s.stick;
    s.stick = stick;
    for (const DirectionKeys& k : kDirections)
        if (Input::GetKeyDown(k.key) || Input::GetKeyDown(k.pad) || (stickNew && *stick == k.direction)) {
            s.held = k.direction;
            s.nextRepeat = now + kFocusRepeatDelay;
            return k.direction;
        }
    if (!s.held) return std::nullopt;
    if (!DirectionHeld(*s.held)) {
        s.held.reset();
        return std::nullopt;
    }
    if (now + 1e-4f < s.nextRepeat) return std::nullopt;
    s.nextRepeat = now + kFocusRepeatInterval;
    return s.held;
}

bool AnyPressKey(bool (*query)(const std::string&)) {
    return std::any_of(std::begin(kPressKeys), std::end(kPressKeys), [&](const char* k) { return query(k); });
}

}  // namespace

void UpdateFocus() {
    State& s = S();
    for (const PointerEvent& ev : Input::pointerEvents())
        if (ev.kind != PointerEvent::Up) s.ringWanted = false;
    const bool wasShown = s.ringShown;
    // Escape is also a phone's back key: a touch player pressing it never sees the ring.
    if (Input::anyKeyDown() && !Input::GetKeyDown("Escape")) s.ringWanted = true;
    const std::optional<FocusDirection> push = Pushed();
    const bool pressDown = AnyPressKey(&Input::GetKeyDown);
    if (s.pressing && !AnyPressKey(&Input::GetKey)) LiftPress(true);

    s.ringShown = false;
    // Keys held while nothing could take them (pedalling into the finish) do not run on into
    // the panel that comes up.
    auto standAside = [&] {
        s.held.reset();
        if (s.pressing) LiftPress(false);
    };
    if (!s.ringWanted) return standAside();  // a pointer player's frame: no walk over the interface
    const std::vector<Candidate> cs = Candidates();
    if (cs.empty()) return standAside();

    // A panel newly on top takes the focus; so does the top panel when the focused control went.
    GameObject* top = cs.back().panel;
    if (top != s.topPanel.Get()) {
        s.topPanel = top;
        Button* back = Recall(cs, top);
        SetFocus(cs, back ? back : DefaultIn(cs, top));
    } else if (!Find(cs, s.focused.Get())) {
        SetFocus(cs, DefaultIn(cs, top));
    }
    const Candidate* at = Find(cs, s.focused.Get());
    if (!at) return standAside();  // not reached: the top panel holds the last candidate

    // The first key while the ring was hidden only shows it.
    if (wasShown && push) {
        std::vector<Rect> rects;
        rects.reserve(cs.size());
        for (const Candidate& c : cs) rects.push_back(c.rect);
        const int to = FindFocusTarget(at->rect, rects, *push);
        if (to >= 0) {
            SetFocus(cs, cs[static_cast<size_t>(to)].button);
            at = &cs[static_cast<size_t>(to)];
        }
    }
    if (wasShown && pressDown && !s.pressing) {
        // Down now, up when the key is let go: the press shows, and the click comes as a finger's would.
        PointerDown(kFocusPointerId, at->rect.center());
        if (at->button->IsHeldBy(kFocusPointerId)) s.pressing = at->button;
        else if (IsPointerDown(kFocusPointerId)) PointerUp(kFocusPointerId, {-1.0f, -1.0f});
    }
    s.ringShown = true;
}

void ResetFocus() { S() = State{}; }

Button* FocusedControl() {
    const State& s = S();
    Button* b = s.ringShown ? s.focused.Get() : nullptr;
    // Something this frame may have hidden it since the update.
    return b && b->isActiveAndEnabled() && IsVisible(b->gameObject()) ? b : nullptr;
}

}  // namespace fw::ui
