/*
 * Turns pointer downs, moves and ups into presses on Buttons and drags on Scrollbars. A down finds
 * the topmost target, climbs its parents to a control and records that control under the pointer
 * id; moves and the up then go to the recorded control, wherever the pointer has gone. The records
 * sit in one shared map, and the down, move and up entry points call Install first, so the hooks
 * are in place before a pointer is recorded.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace fw::ui {
namespace {

constexpr int kMouse = -1;

// At most one of button and scrollbar is set; both stay empty when the press found no control or
// the control refused it.
struct Pointer {
    Vec2 position{0.0f};
    bool down = false;
    Ref<Button> button;
    Ref<Scrollbar> scrollbar;
};

std::map<int, Pointer>& Pointers() {
    static std::map<int, Pointer> p;
    return p;
}

// A Button or Scrollbar counts without a Graphic beside it. Interactable is not looked at, so a
// locked control still blocks what lies below.
bool IsTarget(const GameObject& go) {
    for (auto& c : go.components()) {
        const TypeInfo& t = c->Type();
        if (t.IsA(Graphic::StaticType())) {
            auto* g = static_cast<Graphic*>(c.get());
            if (g->raycastTarget && g->enabled()) return true;
        } else if (t.IsA(Button::StaticType()) || t.IsA(Scrollbar::StaticType())) {
            if (static_cast<Behaviour*>(c.get())->enabled()) return true;
        }
    }
    return false;
}

// Root canvases that draw, bottom first; equal orders keep hierarchy order.
std::vector<Canvas*> CanvasesBottomUp() {
    std::vector<Canvas*> out;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return true;
        if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) out.push_back(c);
        return true;
    });
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// The last target drawn under the point in this subtree: pre-order, so later wins.
void LastHit(GameObject& go, Vec2 p, GameObject*& hit) {
    if (!go.activeInHierarchy()) return;
    if (IsTarget(go))
        if (auto* rt = go.GetComponent<RectTransform>(); rt && rt->screenRect().Contains(p)) hit = &go;
    // Children are tested even when the parent was missed, so one sticking out of its parent's
    // rectangle can still be hit.
    for (auto& k : go.children()) LastHit(*k, p, hit);
}

// A disabled control is passed over and the climb goes on; on one object a Button wins over a
// Scrollbar.
Behaviour* NearestControl(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (auto* b = g->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (auto* s = g->GetComponent<Scrollbar>(); s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

void LetGo(int pointerId, const Pointer& ptr, Vec2 at, bool allowClick) {
    if (Scrollbar* s = ptr.scrollbar.Get()) {
        if (allowClick) s->Drag(pointerId, at);
        s->EndDrag(pointerId);
    }
    if (Button* b = ptr.button.Get()) {
        // Press A, slide onto B and lift: ControlAt gives B, so A ends its press without a click
        // and B gets nothing.
        const bool over = allowClick && ControlAt(at) == b;
        b->EndPress(pointerId, over);
    }
}

}  // namespace

void Install() {
    static bool installed = false;
    // Every pointer event comes through here, so without this guard the hooks would be added again
    // each time.
    if (installed) return;
    installed = true;
    InstallInput();  // the keys are read before the focus looks at them
    Engine::Get().AddHook(HookPhase::Input, [] { UpdateFocus(); });
    Engine::Get().AddHook(HookPhase::Reset, [] {
        Reset();
        ResetFocus();
    });
}

void Reset() { Pointers().clear(); }

GameObject* Raycast(Vec2 p) {
    auto canvases = CanvasesBottomUp();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* hit = nullptr;
        LastHit((*it)->gameObject(), p, hit);
        // The first canvas with a hit ends the search, even if that target leads to no control.
        if (hit) return hit;
    }
    return nullptr;
}

Behaviour* ControlAt(Vec2 p) { return NearestControl(Raycast(p)); }

void PointerDown(int pointerId, Vec2 p) {
    Install();
    auto& all = Pointers();
    // A second down without an up (a lost event): let go of the first press, without a click.
    if (auto it = all.find(pointerId); it != all.end() && it->second.down) {
        Pointer stale = it->second;
        // Cleared before LetGo, so whatever it sets off finds this pointer up.
        it->second = Pointer{};
        LetGo(pointerId, stale, p, false);
    }
    Behaviour* control = ControlAt(p);
    // Recorded as down even over empty space, which IsPointerDown relies on.
    all[pointerId] = Pointer{p, true, nullptr, nullptr};
    if (!control) return;
    // Press bindings run inside BeginPress, so the pointer is looked up again afterwards.
    if (control->Type().IsA(Button::StaticType())) {
        auto* b = static_cast<Button*>(control);
        if (b->BeginPress(pointerId)) all[pointerId].button = b;
    } else {
        auto* s = static_cast<Scrollbar*>(control);
        if (s->BeginDrag(pointerId, p)) all[pointerId].scrollbar = s;
    }
}

void PointerMove(int pointerId, Vec2 p) {
    Install();
    auto& all = Pointers();
    // The mouse gets its record on its first move, so hovering works before any press.
    if (pointerId != kMouse && !all.count(pointerId)) return;  // a touch that never went down
    Pointer& ptr = all[pointerId];
    ptr.position = p;
    if (Scrollbar* s = ptr.scrollbar.Get()) s->Drag(pointerId, p);
}

void PointerUp(int pointerId, Vec2 p) {
    Install();
    auto& all = Pointers();
    auto it = all.find(pointerId);
    if (it == all.end()) return;
    Pointer held = it->second;
    // Lifted before the bindings run: they may press or lift pointers themselves.
    if (pointerId == kMouse)
        it->second = Pointer{p, false, nullptr, nullptr};
    else
        all.erase(it);  // a lifted finger is nowhere
    // A mouse that only hovered has a record with down false, so a stray up releases nothing.
    if (held.down) LetGo(pointerId, held, p, true);
}

bool IsPointerOverUI(int pointerId) {
    auto& all = Pointers();
    auto it = all.find(pointerId);
    return it != all.end() && Raycast(it->second.position) != nullptr;
}

bool IsPointerOverUI(Vec2 p) { return Raycast(p) != nullptr; }

bool IsPointerDown(int pointerId) {
    auto& all = Pointers();
    auto it = all.find(pointerId);
    return it != all.end() && it->second.down;
}

}  // namespace fw::ui
