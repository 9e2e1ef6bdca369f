/*
 * Runs a Lua scenario against the engine and turns its outcome into an exit status. RunScenario
 * builds a Lua state, publishes its Harness through gHarness for the script functions to find, and
 * runs the file in a protected call. Functions added with SetFunction are entered through
 * Boundary, so the argument readers and Harness::Frame can report trouble by throwing C++
 * exceptions, which become Lua errors there. A signal or a quit of the game stops the script from
 * two sides: Frame looks before running a frame, and StopHook looks while Lua code runs.
 */
#include "platform/app/Scenario.h"

#include <cstdio>
#include <lua.hpp>

#include "platform/app/Interrupt.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/input/Input.h"

namespace fw::app {
namespace {

Harness* gHarness = nullptr;

// Runs before the stack unwinds, so the traceback still shows where the error was raised; level 1
// leaves out this handler. An error value that is not a string goes through luaL_tolstring.
int MessageHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, msg, 1);
    return 1;
}

// A failed check raises nothing: the script goes on, and the count makes RunScenario return 1 at
// the end. A missing or nil condition counts as failed.
int Check(lua_State* L) {
    Harness& h = CurrentHarness();
    bool ok = lua_toboolean(L, 1) != 0;
    std::string msg = OptString(L, 2).value_or("check failed");
    if (ok) {
        ++h.passed;
        return 0;
    }
    ++h.failed;
    luaL_where(L, 1);
    std::fprintf(stderr, "FAILED %s%s\n", lua_tostring(L, -1), msg.c_str());
    lua_pop(L, 1);
    return 0;
}

using ScriptFunction = int (*)(lua_State*);

/// The one way into a script function: runs it, and turns what it throws into a Lua error
/// after its frames are gone (lua_error jumps, C++ objects must not be jumped over).
/// Upvalues: the function, its name for messages.
int Boundary(lua_State* L) {
    // A plain array, since RaiseLuaError jumps out of this frame and a std::string's destructor
    // might not run. Longer messages are cut to 4095 characters.
    char message[4096];
    try {
        auto fn = *static_cast<ScriptFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
        return fn(L);
    } catch (const ArgumentError& e) {
        std::snprintf(message, sizeof message, "bad argument #%d to '%s' (%s)", e.index,
                      lua_tostring(L, lua_upvalueindex(2)), e.what());
    } catch (const std::exception& e) {
        std::snprintf(message, sizeof message, "%s", e.what());
    } catch (...) {
        std::snprintf(message, sizeof message, "%s failed", lua_tostring(L, lua_upvalueindex(2)));
    }
    return RaiseLuaError(L, message);
}

constexpr char kQuitMessage[] = "the game quit";

/// Looks at the signal note every thousand instructions, for scripts that loop without
/// running frames. Once stopped (or once the game quit), it raises at every instruction: a
/// script that catches the error cannot go on.
void StopHook(lua_State* L, lua_Debug*) {
    const bool quit = gHarness && gHarness->quit;
    if (!Interrupted() && !quit) return;
    // Must come before the errors below, as luaL_error does not return.
    lua_sethook(L, StopHook, LUA_MASKCOUNT, 1);
    if (quit) luaL_error(L, "%s", kQuitMessage);
    luaL_error(L, "stopped by %s", InterruptName());
}
constexpr int kStopHookInstructions = 1000;

[[noreturn]] void WrongType(lua_State* L, int index, const char* expected) {
    throw ArgumentError(index, std::string(expected) + " expected, got " + luaL_typename(L, index));
}

// Covers both a missing argument (LUA_TNONE, -1) and an explicit nil (LUA_TNIL, 0).
bool IsNone(lua_State* L, int index) { return lua_type(L, index) <= LUA_TNIL; }

}  // namespace

// Valid only while RunScenario is running; gHarness is null before and after.
Harness& CurrentHarness() { return *gHarness; }

GameObject& FindObject(lua_State* L, int index) {
    std::string path = ArgString(L, index);
    GameObject* go = Engine::Get().FindPath(path);
    if (!go) ScriptError(MissingObjectMessage(path));
    return *go;
}

// A number is accepted too, and lua_tolstring turns its stack slot into a string in place. The
// length from Lua keeps embedded zero bytes.
std::string ArgString(lua_State* L, int index) {
    size_t n = 0;
    const char* s = lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER
                        ? lua_tolstring(L, index, &n) : nullptr;
    if (!s) WrongType(L, index, "string");
    return std::string(s, n);
}

std::optional<std::string> OptString(lua_State* L, int index) {
    if (IsNone(L, index)) return std::nullopt;
    return ArgString(L, index);
}

// Lua's conversion also takes 3.0 and "3" as 3. The number 2.5 gets the "no integer
// representation" message, and the string "abc" the wrong type one.
int64_t ArgInteger(lua_State* L, int index) {
    int isInteger = 0;
    lua_Integer v = lua_tointegerx(L, index, &isInteger);
    if (isInteger) return static_cast<int64_t>(v);
    if (lua_type(L, index) == LUA_TNUMBER) throw ArgumentError(index, "number has no integer representation");
    WrongType(L, index, "integer");
}

std::optional<int64_t> OptInteger(lua_State* L, int index) {
    if (IsNone(L, index)) return std::nullopt;
    return ArgInteger(L, index);
}

double ArgNumber(lua_State* L, int index) {
    int isNumber = 0;
    lua_Number v = lua_tonumberx(L, index, &isNumber);
    if (!isNumber) WrongType(L, index, "number");
    return static_cast<double>(v);
}

std::optional<double> OptNumber(lua_State* L, int index) {
    if (IsNone(L, index)) return std::nullopt;
    return ArgNumber(L, index);
}

// Strict, unlike Lua's own truth test: nil and 0 are refused, not read as false and true.
bool ArgBool(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TBOOLEAN) WrongType(L, index, "boolean");
    return lua_toboolean(L, index) != 0;
}

void ArgFunction(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TFUNCTION) WrongType(L, index, "function");
}

std::function<void()>& WindowedFrame() {
    static std::function<void()> frame;
    return frame;
}

// Throws to end the script, so it must be called from a function that Boundary runs.
void Harness::Frame() {
    if (Interrupted()) ScriptError(std::string("stopped by ") + InterruptName());
    auto endIfQuit = [this] {
        if (!Application::quitRequested()) return;
        quit = true;
        lua_sethook(L, StopHook, LUA_MASKCOUNT, 1);  // a script that catches the error cannot go on
        ScriptError(kQuitMessage);
    };
    // Catches a quit asked for since the last frame, before another one runs; the call at the end
    // catches one asked for during this frame.
    endIfQuit();
    // Without a windowed frame, time advances by a fixed step whatever the clock says: 60 calls
    // make one second of game time.
    if (WindowedFrame())
        WindowedFrame()();
    else
        Engine::Get().Step(1.0f / 60.0f);
    // A tapped key was down for one frame: let it go now, to take effect next frame.
    for (auto& k : keysToRelease) Input::QueueKey(k, false);
    keysToRelease.clear();
    endIfQuit();
}

void ScriptError(const std::string& message) { throw ScriptFailure(message); }

// Puts the script position in front of the message. lua_error never returns; the int result lets a
// caller write it as a return statement.
int RaiseLuaError(lua_State* L, const char* message) {
    luaL_where(L, 1);
    lua_pushstring(L, message);
    lua_concat(L, 2);
    return lua_error(L);
}

namespace {

/// Pushes the global table `name`, making it on first use.
void PushTable(lua_State* L, const char* name) {
    // A global of that name that is not a table is replaced, not just a missing one.
    if (lua_getglobal(L, name) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    // lua_setglobal pops this copy, leaving the table itself for the caller.
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
}

/// Stores the function on top of the stack as `table.name`, or as a global without a table.
void Store(lua_State* L, const char* table, const char* name) {
    if (!table) {
        lua_setglobal(L, name);
        return;
    }
    // The stack goes from function, table to table, function; lua_setfield takes the function and
    // the pop takes the table, so both branches consume just the function.
    PushTable(L, table);
    lua_insert(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

void SetFunction(lua_State* L, const char* table, const char* name, int (*fn)(lua_State*)) {
    *static_cast<ScriptFunction*>(lua_newuserdatauv(L, sizeof(ScriptFunction), 0)) = fn;
    std::string full = table ? std::string(table) + "." + name : name;
    lua_pushstring(L, full.c_str());
    // Takes the two values pushed above as upvalues, in the order Boundary reads them: the
    // function pointer, then the full name.
    lua_pushcclosure(L, Boundary, 2);
    Store(L, table, name);
}

int RunScenario(const std::string& file, uint64_t seed) {
    Harness harness;
    harness.seed = seed;
    // Set before the script runs, as `check` reads it and StopHook looks in it for a quit.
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

    lua_sethook(L, StopHook, LUA_MASKCOUNT, kStopHookInstructions);

    log::Info("scenario {} (seed {})", file, seed);
    // Stays 1 when the file does not load or the script raises an error.
    int status = 1;
    lua_pushcfunction(L, MessageHandler);
    int handler = lua_gettop(L);
    // A quit also arrives as a Lua error, so harness.quit sends it to the last branch, where the
    // failed checks alone decide the status.
    if (luaL_loadfile(L, file.c_str()) != LUA_OK) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    } else if (lua_pcall(L, 0, 0, handler) != LUA_OK && !harness.quit) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    } else {
        if (harness.quit) log::Info("the game quit: {} ends there", file);
        status = harness.failed > 0 ? 1 : 0;
    }
    // Comes last so that a signal overrides the result of the checks: SIGINT, signal 2, gives 130.
    if (Interrupted()) {
        std::fprintf(stderr, "%s: stopped by %s\n", file.c_str(), InterruptName());
        status = InterruptExitCode();
    }
    std::printf("%d passed, %d failed\n", harness.passed, harness.failed);
    std::fflush(stdout);
    lua_sethook(L, nullptr, 0, 0);
    // Closing runs the remaining finalizers, which may call script functions that use the harness,
    // so gHarness is cleared only afterwards.
    lua_close(L);
    gHarness = nullptr;
    return status;
}

}  // namespace fw::app
