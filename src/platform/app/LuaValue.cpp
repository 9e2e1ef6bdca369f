#include "platform/app/LuaValue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"

namespace fw::app {
namespace {

// Records, vectors and lists of them nest a few levels; anything deeper is a mistake (or a
// table that holds itself), and each level takes Lua stack slots and a C++ frame.
constexpr int kMaxDepth = 8;

/// Room for a level's key and value on the Lua stack.
void NeedStack(lua_State* L) {
    if (!lua_checkstack(L, 3)) throw ValueError("the value is too large for the Lua stack");
}

void SetNumbers(lua_State* L, const char* const* names, const float* xs, int n) {
    lua_createtable(L, n, n);
    for (int i = 0; i < n; ++i) {
        lua_pushnumber(L, xs[i]);
        lua_setfield(L, -2, names[i]);
        lua_pushnumber(L, xs[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

}  // namespace

void PushValue(lua_State* L, const Value& v) {
    static const char* const kXyzw[] = {"x", "y", "z", "w"};
    NeedStack(L);
    switch (v.data.index()) {
        case 0: lua_pushnil(L); break;
        case 1: lua_pushboolean(L, *v.If<bool>()); break;
        case 2: lua_pushinteger(L, static_cast<lua_Integer>(*v.If<int64_t>())); break;
        case 3: lua_pushnumber(L, *v.If<double>()); break;
        case 4: lua_pushlstring(L, v.If<std::string>()->data(), v.If<std::string>()->size()); break;
        case 5: {
            Vec3 x = *v.If<Vec3>();
            float xs[] = {x.x, x.y, x.z};
            SetNumbers(L, kXyzw, xs, 3);
            break;
        }
        case 6: {
            Quat q = *v.If<Quat>();
            float xs[] = {q.x, q.y, q.z, q.w};
            SetNumbers(L, kXyzw, xs, 4);
            break;
        }
        case 7: {
            ObjectValue o = *v.If<ObjectValue>();
            if (o.object)
                lua_pushstring(L, o.object->Path().c_str());
            else
                lua_pushnil(L);
            break;
        }
        case 8: {
            auto& list = *v.If<Value::List>();
            lua_createtable(L, static_cast<int>(list.size()), 0);
            for (size_t i = 0; i < list.size(); ++i) {
                PushValue(L, list[i]);
                lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
            }
            break;
        }
        case 9: {
            auto& rec = *v.If<Value::Record>();
            lua_createtable(L, 0, static_cast<int>(rec.size()));
            for (auto& [k, x] : rec) {
                PushValue(L, x);
                lua_setfield(L, -2, k.c_str());
            }
            break;
        }
    }
}

namespace {

/// `open` holds the tables being read around this one, to refuse a table that holds itself.
Value ReadValueAt(lua_State* L, int index, std::vector<const void*>& open) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE: return {};
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) return static_cast<int64_t>(lua_tointeger(L, index));
            return lua_tonumber(L, index);
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, index, &n);
            return std::string(s, n);
        }
        case LUA_TTABLE: {
            const void* self = lua_topointer(L, index);
            if (std::find(open.begin(), open.end(), self) != open.end())
                throw ValueError("a table that holds itself cannot be passed");
            if (static_cast<int>(open.size()) >= kMaxDepth)
                throw ValueError("tables nested more than " + std::to_string(kMaxDepth) + " levels deep cannot be passed");
            NeedStack(L);
            open.push_back(self);
            // A table with string keys is a record (x/y/z, r/g/b/a or a record's fields);
            // otherwise it is a list. Raw reads only: no metamethod runs (or raises) here.
            Value::Record rec;
            Value::List list;
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                if (lua_type(L, -2) == LUA_TSTRING) {
                    std::string key = lua_tostring(L, -2);
                    rec.emplace_back(std::move(key), ReadValueAt(L, lua_gettop(L), open));
                }
                lua_pop(L, 1);
            }
            if (rec.empty()) {
                lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, index));
                for (lua_Integer i = 1; i <= n; ++i) {
                    lua_rawgeti(L, index, i);
                    list.push_back(ReadValueAt(L, lua_gettop(L), open));
                    lua_pop(L, 1);
                }
            }
            open.pop_back();
            if (!rec.empty()) return rec;
            return list;
        }
        default:
            throw ValueError(std::string("cannot pass a Lua ") + lua_typename(L, lua_type(L, index)));
    }
}

}  // namespace

Value ReadValue(lua_State* L, int index) {
    // A refused value leaves the stack as it was, whatever level it was found at.
    struct KeepTop {
        lua_State* L;
        int top;
        ~KeepTop() { lua_settop(L, top); }
    } keep{L, lua_gettop(L)};
    std::vector<const void*> open;
    return ReadValueAt(L, lua_absindex(L, index), open);
}

}  // namespace fw::app
