#include "platform/app/LuaValue.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace fw::app {
namespace {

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

Value ReadValue(lua_State* L, int index) {
    index = lua_absindex(L, index);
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
            // A table with string keys is a record (x/y/z, r/g/b/a or a record's fields);
            // otherwise it is a list.
            Value::Record rec;
            Value::List list;
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                if (lua_type(L, -2) == LUA_TSTRING)
                    rec.emplace_back(lua_tostring(L, -2), ReadValue(L, -1));
                lua_pop(L, 1);
            }
            if (!rec.empty()) return rec;
            lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, index));
            for (lua_Integer i = 1; i <= n; ++i) {
                lua_rawgeti(L, index, i);
                list.push_back(ReadValue(L, -1));
                lua_pop(L, 1);
            }
            return list;
        }
        default:
            throw ValueError(std::string("cannot pass a Lua ") + lua_typename(L, lua_type(L, index)));
    }
}

}  // namespace fw::app
