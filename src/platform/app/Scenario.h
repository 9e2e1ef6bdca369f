#pragma once
// The scenario harness: runs a Lua script that drives the game frame by frame and checks what
// a player would see. The script's functions are grouped in tables (game, prefs, obj, field,
// ui, input, audio, log, ...) and registered by the Scenario*.cpp files.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <functional>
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

    /// Runs one frame of the game (1/60 s of unscaled time headless).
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

/// Thrown by script functions; Guard turns it (and any other exception) into a Lua error
/// once every C++ object of the call is gone.
struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void ScriptError(const std::string& message);

/// Runs a script function's body, turning exceptions into a Lua error at the script's line.
int RaiseLuaError(lua_State* L, const char* message);
template <typename F>
int Guard(lua_State* L, F&& body) {
    char message[2048];
    try {
        return body();
    } catch (const std::exception& e) {
        std::snprintf(message, sizeof message, "%s", e.what());
    }
    return RaiseLuaError(L, message);
}
/// The object named by the path at stack `index`; a script error when there is none.
GameObject& FindObject(lua_State* L, int index);
/// Registers `fn` as `table.name` (creating the global table on first use).
void SetFunction(lua_State* L, const char* table, const char* name, int (*fn)(lua_State*));
/// Registers a function that raises "X is not available yet".
void SetMissing(lua_State* L, const char* table, const char* name);

}  // namespace fw::app
