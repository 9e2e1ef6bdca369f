// Script functions: ui.* (controls found by the operation they are bound to, texts, visibility).
#include <lua.hpp>

#include <algorithm>
#include <optional>

#include "platform/app/LuaValue.h"
#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScript.h"

namespace fw::app {
namespace {

// Lets a Lua script work and inspect the interface by what its controls do. Click, press and
// release share one path: component and operation names select candidate buttons, and the first
// visible one that accepts the action ends the search. The other functions look up a single object
// or report on bindings and focus, and each leaves one result on the Lua stack. A wrong name is a
// script error, while a control that is there but can't be used just gives false.
bool SameValue(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) return a.AsNumber() == b.AsNumber();
    // Nil equals only nil. Settling it here keeps the text comparison at the end from matching nil
    // with a string that happens to spell the same.
    if (a.IsNil() || b.IsNil()) return a.IsNil() && b.IsNil();
    if (a.Is<bool>() && b.Is<bool>()) return a.AsBool() == b.AsBool();
    if (a.Is<std::string>() && b.Is<std::string>()) return a.AsString() == b.AsString();
    // Mixed kinds are compared by their text, so a bool matches a string that spells its ToString.
    return a.ToString() == b.ToString();
}

// Asking for a base class also finds buttons bound to a class derived from it, but not the other
// way round. A name without type information matches only by exact spelling.
bool SameClass(const std::string& bound, const std::string& wanted) {
    if (bound == wanted) return true;
    const TypeInfo* b = TypeInfo::ByName(bound);
    const TypeInfo* w = TypeInfo::ByName(wanted);
    return b && w && b->IsA(*w);
}

/// The buttons bound to component.operation (with that argument when given), in hierarchy order.
std::vector<Button*> BoundButtons(const std::string& component, const std::string& operation,
                                  const std::optional<Value>& arg) {
    std::vector<Button*> out;
    // Set before the argument is compared: an operation no control is bound to is an error, but an
    // argument no binding carries only gives an empty list, and the script sees false.
    bool any = false;
    for (const ui::ControlBinding& cb : ui::BoundControls(false)) {
        if (!SameClass(cb.targetClass, component) || cb.operation != operation) continue;
        any = true;
        if (arg && !SameValue(cb.arg, *arg)) continue;
        // One button can hold several matching bindings; listing it once keeps a refused button
        // from being tried again.
        if (std::find(out.begin(), out.end(), cb.button) == out.end()) out.push_back(cb.button);
    }
    if (!any) ScriptError("no control in the loaded scenes is bound to " + component + "." + operation);
    return out;
}

template <typename Act>
int ActOnBound(lua_State* L, Act act) {
    std::string component = ArgString(L, 1), operation = ArgString(L, 2);
    std::optional<Value> arg;
    try {
        // lua_gettop counts an explicit nil, so passing nil as the third argument is still read as
        // an argument, unlike leaving it out.
        if (lua_gettop(L) >= 3) arg = ReadValue(L, 3);
    } catch (const ValueError& e) {
        throw ArgumentError(3, e.what());
    }
    bool reached = false;
    // The loop ends at the first success, so the button pointers gathered beforehand are not used
    // again once a click may have changed the scene. A button that refuses the action lets the
    // next one try.
    for (Button* b : BoundButtons(component, operation, arg))
        if (ui::IsVisible(b->gameObject()) && act(*b)) {
            reached = true;
            break;
        }
    lua_pushboolean(L, reached);
    return 1;
}

int Click(lua_State* L) { return ActOnBound(L, [](Button& b) { return ui::Click(b); }); }
int Press(lua_State* L) { return ActOnBound(L, [](Button& b) { return ui::Press(b); }); }
// Nothing remembers which button an earlier press reached; the search runs afresh on each call.
int Release(lua_State* L) { return ActOnBound(L, [](Button& b) { return ui::Release(b); }); }

// Skips the binding search and its visibility test; whether the click counts is left to what
// ui::Click returns.
int ClickPath(lua_State* L) {
    GameObject& go = FindObject(L, 1);
    Button* b = go.GetComponent<Button>();
    if (!b) ScriptError(go.Path() + " is not a button");
    lua_pushboolean(L, ui::Click(*b));
    return 1;
}

int TextOf(lua_State* L) {
    GameObject& go = FindObject(L, 1);
    Text* t = go.GetComponent<Text>();
    if (!t) t = go.GetComponentInChildren<Text>(true);  // a button's label
    if (!t) ScriptError(go.Path() + " shows no text");
    lua_pushstring(L, t->text.c_str());
    return 1;
}

int Visible(lua_State* L) {
    lua_pushboolean(L, ui::IsVisible(FindObject(L, 1)));
    return 1;
}

// Reports the component's own flag and does not look at visibility. On an object with both
// components the button decides.
int Interactable(lua_State* L) {
    GameObject& go = FindObject(L, 1);
    if (Button* b = go.GetComponent<Button>())
        lua_pushboolean(L, b->interactable);
    else if (Scrollbar* s = go.GetComponent<Scrollbar>())
        lua_pushboolean(L, s->interactable);
    else
        ScriptError(go.Path() + " is not a control");
    return 1;
}

// Returns an array with one row per binding, so a button with two bindings appears twice here,
// unlike in BoundButtons.
int Controls(lua_State* L) {
    lua_newtable(L);
    int i = 0;
    for (const ui::ControlBinding& cb : ui::BoundControls(true)) {
        lua_createtable(L, 0, 4);
        lua_pushstring(L, cb.button->gameObject().Path().c_str());
        lua_setfield(L, -2, "path");
        lua_pushstring(L, cb.targetClass.c_str());
        lua_setfield(L, -2, "component");
        lua_pushstring(L, cb.operation.c_str());
        lua_setfield(L, -2, "operation");
        PushValue(L, cb.arg);
        lua_setfield(L, -2, "arg");
        // Each lua_setfield popped its value, so the row is on top with the array below it. This
        // pops the row too, and the pre-increment puts the first one at index 1, where Lua arrays
        // begin.
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

int Focused(lua_State* L) {
    if (Button* b = ui::FocusedControl())
        lua_pushstring(L, b->gameObject().Path().c_str());
    else
        lua_pushnil(L);
    return 1;
}

}  // namespace

// The strings are what scripts call: the C++ functions can be renamed freely, but changing a
// string breaks the scripts that use it.
void RegisterUiFunctions(lua_State* L) {
    SetFunction(L, "ui", "click", Click);
    SetFunction(L, "ui", "press", Press);
    SetFunction(L, "ui", "release", Release);
    SetFunction(L, "ui", "click_path", ClickPath);
    SetFunction(L, "ui", "text", TextOf);
    SetFunction(L, "ui", "visible", Visible);
    SetFunction(L, "ui", "interactable", Interactable);
    SetFunction(L, "ui", "controls", Controls);
    SetFunction(L, "ui", "focused", Focused);
}

}  // namespace fw::app
