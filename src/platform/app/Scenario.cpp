#include "platform/app/Scenario.h"

#include <cstdio>
#include <lua.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"

namespace fw::app {
namespace {

Harness* gHarness = nullptr;

int MessageHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, msg, 1);
    return 1;
}

int Check(lua_State* L) {
    Harness& h = CurrentHarness();
    bool ok = lua_toboolean(L, 1) != 0;
    if (ok) {
        ++h.passed;
        return 0;
    }
    ++h.failed;
    const char* msg = luaL_optstring(L, 2, "check failed");
    luaL_where(L, 1);
    std::fprintf(stderr, "FAILED %s%s\n", lua_tostring(L, -1), msg);
    lua_pop(L, 1);
    return 0;
}

int Missing(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(1));
    return luaL_error(L, "%s is not available yet in this build", name);
}

}  // namespace

Harness& CurrentHarness() { return *gHarness; }

GameObject& FindObject(lua_State* L, int index) {
    const char* path = luaL_checkstring(L, index);
    GameObject* go = Engine::Get().FindPath(path);
    if (!go) ScriptError(std::string("there is no object \"") + path + "\"");
    return *go;
}

std::function<void()>& WindowedFrame() {
    static std::function<void()> frame;
    return frame;
}

void Harness::Frame() {
    if (WindowedFrame())
        WindowedFrame()();
    else
        Engine::Get().Step(1.0f / 60.0f);
    // A tapped key was down for one frame: let it go now, to take effect next frame.
    for (auto& k : keysToRelease) Input::QueueKey(k, false);
    keysToRelease.clear();
}

void ScriptError(const std::string& message) { throw ScriptFailure(message); }

int RaiseLuaError(lua_State* L, const char* message) {
    luaL_where(L, 1);
    lua_pushstring(L, message);
    lua_concat(L, 2);
    return lua_error(L);
}

namespace {

/// Pushes the global table `name`, making it on first use.
void PushTable(lua_State* L, const char* name) {
    if (lua_getglobal(L, name) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
}

/// Stores the function on top of the stack as `table.name`, or as a global without a table.
void Store(lua_State* L, const char* table, const char* name) {
    if (!table) {
        lua_setglobal(L, name);
        return;
    }
    PushTable(L, table);
    lua_insert(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

void SetFunction(lua_State* L, const char* table, const char* name, int (*fn)(lua_State*)) {
    lua_pushcfunction(L, fn);
    Store(L, table, name);
}

void SetMissing(lua_State* L, const char* table, const char* name) {
    std::string full = table ? std::string(table) + "." + name : name;
    lua_pushstring(L, full.c_str());
    lua_pushcclosure(L, Missing, 1);
    Store(L, table, name);
}

int RunScenario(const std::string& file, uint64_t seed) {
    Harness harness;
    harness.seed = seed;
    gHarness = &harness;
    lua_State* L = luaL_newstate();
    harness.L = L;
    luaL_openlibs(L);
    SetFunction(L, nullptr, "check", Check);
    RegisterGameFunctions(L);
    RegisterObjectFunctions(L);
    RegisterUiFunctions(L);
    RegisterInputFunctions(L);
    RegisterServiceFunctions(L);

    log::Info("scenario {} (seed {})", file, seed);
    int status = 1;
    lua_pushcfunction(L, MessageHandler);
    int handler = lua_gettop(L);
    if (luaL_loadfile(L, file.c_str()) != LUA_OK) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    } else if (lua_pcall(L, 0, 0, handler) != LUA_OK) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    } else {
        status = harness.failed > 0 ? 1 : 0;
    }
    std::printf("%d passed, %d failed\n", harness.passed, harness.failed);
    std::fflush(stdout);
    lua_close(L);
    gHarness = nullptr;
    PlayerPrefs::Close();
    return status;
}

}  // namespace fw::app
