#pragma once
// The scenario harness: runs a Lua script that drives the game frame by frame and checks what
// a player would see. The script's functions are grouped in tables (game, prefs, obj, field,
// ui, input, audio, log, ...) and registered by the Scenario*.cpp files.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace fw {
class GameObject;
}

namespace fw::app {

int RunScenario(const std::string& file, uint64_t seed);

/// State shared by the script's functions.
struct Harness {
    lua_State* L = nullptr;
    uint64_t seed = 0;
    int passed = 0;
    int failed = 0;
    std::vector<std::string> keysToRelease;  // keys tapped: released after the next frame
    bool quit = false;                       // the game asked to quit: the script ends there

    /// Runs one frame of the game (1/60 s of unscaled time headless); a script error once
    /// a signal asked the run to stop. Once the game asks to quit (during a frame, or from a
    /// call between frames) the frame is finished and the script ends as if it had returned.
    void Frame();
};

/// With a window, one real frame (events, a step of real time, drawing, showing); a scenario
/// frame then runs this instead of a fixed 1/60 s step.
std::function<void()>& WindowedFrame();

Harness& CurrentHarness();

// Each registers one group of script functions.
void RegisterGameFunctions(lua_State* L);
void RegisterObjectFunctions(lua_State* L);
void RegisterUiFunctions(lua_State* L);
void RegisterInputFunctions(lua_State* L);
void RegisterServiceFunctions(lua_State* L);

/// Thrown by script functions. Every script function runs inside one boundary (see
/// SetFunction) that turns an exception into a Lua error once every C++ object of the call is
/// gone, so bodies throw and never raise a Lua error themselves (that would jump over their
/// destructors): arguments are read with the Arg* functions below, not luaL_check*.
struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void ScriptError(const std::string& message);

/// A bad argument: the boundary names the function and the argument's position.
struct ArgumentError : ScriptFailure {
    ArgumentError(int index, const std::string& problem) : ScriptFailure(problem), index(index) {}
    int index;  ///< position of the argument, from 1
};

std::string ArgString(lua_State* L, int index);
std::optional<std::string> OptString(lua_State* L, int index);  ///< nil or absent: none
int64_t ArgInteger(lua_State* L, int index);
std::optional<int64_t> OptInteger(lua_State* L, int index);
double ArgNumber(lua_State* L, int index);
std::optional<double> OptNumber(lua_State* L, int index);
bool ArgBool(lua_State* L, int index);
void ArgFunction(lua_State* L, int index);

/// Pushes the Lua error for `message` at the script's line (a Lua error: call it only from a
/// frame that holds no C++ object).
int RaiseLuaError(lua_State* L, const char* message);
/// Bodies written as `return Guard(L, [&] { ... })` still work: the boundary around every
/// script function catches what they throw.
template <typename F>
int Guard(lua_State*, F&& body) {
    return body();
}
/// The object named by the path at stack `index`; a script error when there is none.
GameObject& FindObject(lua_State* L, int index);
/// Registers `fn` as `table.name` (creating the global table on first use).
void SetFunction(lua_State* L, const char* table, const char* name, int (*fn)(lua_State*));

}  // namespace fw::app
