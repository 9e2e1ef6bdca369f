// Script functions: input.* (keys and touches, taking effect at the start of the next frame).
#include <lua.hpp>

#include <limits>
#include <map>

#include "platform/app/Scenario.h"
#include "platform/input/Input.h"

namespace fw::app {
namespace {

// Turns script calls into queued key and touch events, after checking the key's name or the
// touch's id. The map kept here holds the last point of each touch that is down, and the touch
// functions share it to enforce the order down, any number of moves, then up. An up event carries
// no point of its own in the script, so it takes the one from the map.
std::map<int, Vec2>& TouchPositions() {
    static std::map<int, Vec2> p;
    return p;
}

std::string KeyName(lua_State* L) {
    std::string name = ArgString(L, 1);
    if (!Input::IsKeyName(name)) ScriptError("there is no key called \"" + name + "\"");
    return name;
}

int KeyDown(lua_State* L) {
    Input::QueueKey(KeyName(L), true);
    return 0;
}

int KeyUp(lua_State* L) {
    Input::QueueKey(KeyName(L), false);
    return 0;
}

int Tap(lua_State* L) {
    std::string name = KeyName(L);
    Input::QueueKey(name, true);
    // The release waits for the harness to run a frame, so the game gets one with the key held.
    CurrentHarness().keysToRelease.push_back(name);
    return 0;
}

int TouchId(lua_State* L) {
    int64_t id = ArgInteger(L, 1);
    // Checked as 64 bits: narrowed first, 2^32 would pass as touch 0.
    if (id < 0 || id > std::numeric_limits<int>::max()) throw ArgumentError(1, "a touch id is from 0 to 2^31 - 1");
    return static_cast<int>(id);
}

Vec2 Point(lua_State* L, int first) {
    return {float(ArgNumber(L, first)), float(ArgNumber(L, first + 1))};
}

int TouchDown(lua_State* L) {
    int id = TouchId(L);
    Vec2 p = Point(L, 2);
    if (TouchPositions().count(id)) ScriptError("input.touch_down: touch " + std::to_string(id) + " is already down");
    TouchPositions()[id] = p;
    Input::QueueTouch(id, TouchPhase::Began, p);
    return 0;
}

int TouchMove(lua_State* L) {
    int id = TouchId(L);
    Vec2 p = Point(L, 2);
    if (!TouchPositions().count(id)) ScriptError("input.touch_move: touch " + std::to_string(id) + " is not down");
    TouchPositions()[id] = p;
    Input::QueueTouch(id, TouchPhase::Moved, p);
    return 0;
}

int TouchUp(lua_State* L) {
    int id = TouchId(L);
    auto it = TouchPositions().find(id);
    if (it == TouchPositions().end()) ScriptError("input.touch_up: touch " + std::to_string(id) + " is not down");
    // Queued before the erase, which invalidates the iterator the point is read from.
    Input::QueueTouch(id, TouchPhase::Ended, it->second);
    TouchPositions().erase(it);
    return 0;
}

}  // namespace

void RegisterInputFunctions(lua_State* L) {
    // The map is static and outlives a Lua state: a touch left down by an earlier script would
    // make touch_down fail in the next.
    TouchPositions().clear();
    SetFunction(L, "input", "key_down", KeyDown);
    SetFunction(L, "input", "key_up", KeyUp);
    SetFunction(L, "input", "tap", Tap);
    SetFunction(L, "input", "touch_down", TouchDown);
    SetFunction(L, "input", "touch_move", TouchMove);
    SetFunction(L, "input", "touch_up", TouchUp);
}

}  // namespace fw::app
