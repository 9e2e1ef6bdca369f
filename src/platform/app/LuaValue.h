#pragma once
// Between Lua values and the engine's Value, as the scenario interface converts them:
// vectors as tables with x, y, z (also at 1, 2, 3), objects as their paths, lists from 1.
#include <lua.hpp>

#include "platform/core/Value.h"

namespace fw::app {

void PushValue(lua_State* L, const Value& v);
/// Reads the Lua value at `index` (strings stay strings: they name objects or assets where
/// an object or asset is expected).
Value ReadValue(lua_State* L, int index);

}  // namespace fw::app
