/*
 * Lists button bindings and works buttons from code, sending pointer events at a button's centre
 * instead of running its bindings directly. Click and Press first require the button to be
 * visible, enabled, interactable and the topmost control at that point. Press and Release pair up
 * through an id derived from the button, so Release can find the pointer that Press put down.
 */
#include "platform/ui/UiScript.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace fw::ui {
namespace {

constexpr int kScriptedPointerBase = 1000000;

bool Usable(Button& b, Vec2& where) {
    // Called before the && chain, which could otherwise skip it and leave Release without a point.
    const bool top = Topmost(b, where);  // sets `where` even when the rest fails
    return IsVisible(b.gameObject()) && b.interactable && b.isActiveAndEnabled() && top;
}

}  // namespace

const char* BindingKindName(BindingKind kind) {
    switch (kind) {
        case BindingKind::Click: return "onClick";
        case BindingKind::Press: return "onPress";
        case BindingKind::Release: return "onRelease";
    }
    return "?";
}

std::vector<ControlBinding> BoundControls(bool visibleOnly) {
    std::vector<ControlBinding> out;
    Engine::Get().ForEachObject([&](GameObject& go) {
        for (Button* b : go.GetComponents<Button>()) {
            if (visibleOnly && !IsVisible(go)) continue;
            const std::pair<BindingKind, const std::vector<UiBinding>*> lists[] = {
                {BindingKind::Click, &b->onClick}, {BindingKind::Press, &b->onPress}, {BindingKind::Release, &b->onRelease}};
            for (auto& [kind, list] : lists)
                for (const UiBinding& u : *list) {
                    Behaviour* t = u.target.Get();
                    // A binding whose target is gone is still listed, with an empty type name.
                    out.push_back({b, kind, t ? t->Type().Name() : std::string(), u.operation, u.arg});
                }
        }
        return true;
    });
    return out;
}

bool IsVisible(GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    Canvas* c = Canvas::RootOf(go);
    auto* rt = go.GetComponent<RectTransform>();
    if (!c || !c->enabled() || !rt) return false;
    // Overlapping the screen by a part is enough; masks and transparent colours are not
    // considered.
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return rt->screenRect().Overlaps(screen);
}

bool Topmost(Button& button, Vec2& where) {
    auto* rt = button.GetComponent<RectTransform>();
    where = rt ? rt->screenRect().center() : Vec2(0.0f);
    return rt && button.isActiveAndEnabled() && ControlAt(where) == &button;
}

int ScriptedPointerId(const Button& button) {
    // Handle index 5 gives id 1000005, so buttons with different indices can be held at the same
    // time.
    return kScriptedPointerBase + static_cast<int>(button.GetHandle().index);
}

bool Click(Button& button) {
    Vec2 at;
    if (!Usable(button, at)) return false;
    const int id = ScriptedPointerId(button);
    PointerDown(id, at);
    PointerUp(id, at);
    return true;
}

bool Press(Button& button) {
    Vec2 at;
    if (!Usable(button, at)) return false;
    PointerDown(ScriptedPointerId(button), at);
    return true;
}

bool Release(Button& button) {
    const int id = ScriptedPointerId(button);
    if (!IsPointerDown(id)) return false;
    Vec2 at;
    // Checked before PointerUp, whose effects may hide or disable the button. The pointer goes up
    // even when this is false, so it is not left held.
    const bool usable = Usable(button, at);
    PointerUp(id, at);
    return usable;
}

}  // namespace fw::ui
