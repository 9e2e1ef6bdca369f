// Script functions: game.* (running the game), prefs.* (the preference store) and stats().
#include <sys/resource.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>
#include <string_view>

#include <lua.hpp>

#include "platform/app/App.h"
#include "platform/app/Scenario.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"

namespace fw::app {
namespace {

// One call advances at most a day of game time: a longer run is a mistake in the script (and
// the clocks' precision goes long before a larger count would end).
constexpr double kMaxSeconds = 24 * 60 * 60;
// A day at the harness's fixed 60 frames a second: 86400 * 60 = 5184000 frames.
constexpr int64_t kMaxFrames = static_cast<int64_t>(kMaxSeconds) * 60;

/// A time limit in seconds: finite, from 0 to a day.
double ArgSeconds(lua_State* L, int index, const char* fn) {
    double s = ArgNumber(L, index);
    if (!(s >= 0 && s <= kMaxSeconds))  // NaN fails both
        ScriptError(fmt::format("{}: the time is from 0 to {} seconds, not {}", fn, kMaxSeconds,
                                std::isnan(s) ? "nan" : fmt::format("{}", s)));
    return s;
}

// Runs frames until the engine's load counter moves, so the script's next line already works on
// the new scene. An unknown name fails at once instead of waiting out the frame limit.
int LoadScene(lua_State* L) {
    std::string name = ArgString(L, 1);
    if (!scenes::Exists(name)) ScriptError("game.load_scene: there is no scene called \"" + name + "\"");
    Engine& e = Engine::Get();
    Harness& h = CurrentHarness();
    // Read before the request: read afterwards, a load that finished inside Load() would go
    // unnoticed and the loop would run to its limit.
    uint64_t loads = e.sceneLoadCount();
    scenes::Load(name);
    for (int guard = 0; e.sceneLoadCount() == loads; ++guard) {
        // A frame runs for each guard from 0 to 600, so 601 frames, about ten seconds at 1/60 s,
        // pass before the error.
        if (guard > 600) ScriptError("game.load_scene: \"" + name + "\" did not load");
        h.Frame();
    }
    h.Frame();  // the new scene's first frame
    return 0;
}

int ActiveScene(lua_State* L) {
    lua_pushstring(L, scenes::ActiveName().c_str());
    return 1;
}

int Frames(lua_State* L) {
    int64_t n = ArgInteger(L, 1);
    // 0 is allowed and runs nothing. The check comes before the loop, so a refused count advances
    // no frame.
    if (n < 0 || n > kMaxFrames)
        ScriptError(fmt::format("game.frames: the number of frames is from 0 to {} (a day), not {}", kMaxFrames, n));
    for (int64_t i = 0; i < n; ++i) CurrentHarness().Frame();
    return 0;
}

int Seconds(lua_State* L) {
    double s = ArgSeconds(L, 1, "game.seconds");
    // The deadline is in unscaled time, so a game paused with a time scale of 0 still reaches it.
    // The nanosecond taken off absorbs rounding: if 60 steps of 1/60 s add up to a hair under 1,
    // no 61st frame runs. With s = 0 the deadline is already past and no frame runs.
    double until = Time::unscaledTimeAsDouble() + s - 1e-9;
    while (Time::unscaledTimeAsDouble() < until) CurrentHarness().Frame();
    return 0;
}

// Asks the script's function first and runs a frame only when it says no, so a condition that
// already holds costs no frame and a limit of 0 still asks once. Pushes true when the condition
// held and false when time ran out. A condition that comes true on the last frame counts as held,
// since it is asked before the clock is read.
int RunUntil(lua_State* L) {
    ArgFunction(L, 1);
    double maxS = ArgSeconds(L, 2, "game.run_until");
    double until = Time::unscaledTimeAsDouble() + maxS - 1e-9;
    while (true) {
        lua_pushvalue(L, 1);
        // A protected call: an error in the script's function comes back as a status and goes on
        // as a C++ exception, rather than jumping over this frame's C++ objects.
        if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
            // lua_tostring gives null for an error value that is neither a string nor a number,
            // such as a table. The text is copied before the pop, since Lua may free it once it is
            // off the stack.
            std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error in game.run_until's function";
            lua_pop(L, 1);
            ScriptError(msg);
        }
        // Lua's own truth: only nil and false mean "not yet", so a function returning 0 ends the
        // wait.
        bool done = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        if (done) {
            lua_pushboolean(L, 1);
            return 1;
        }
        if (Time::unscaledTimeAsDouble() >= until) {
            lua_pushboolean(L, 0);
            return 1;
        }
        CurrentHarness().Frame();
    }
}

int GameTime(lua_State* L) { lua_pushnumber(L, Time::timeAsDouble()); return 1; }
int UnscaledTime(lua_State* L) { lua_pushnumber(L, Time::unscaledTimeAsDouble()); return 1; }
int TimeScale(lua_State* L) { lua_pushnumber(L, Time::timeScale()); return 1; }
int Frame(lua_State* L) { lua_pushinteger(L, static_cast<lua_Integer>(Time::frameCount())); return 1; }
int Seed(lua_State* L) { lua_pushinteger(L, static_cast<lua_Integer>(CurrentHarness().seed)); return 1; }
int Quality(lua_State* L) { lua_pushinteger(L, QualitySettings::GetQualityLevel()); return 1; }
// game.set_quality(index): the engine's quality index, as the settings panel selects it.
int SetQuality(lua_State* L) {
    QualitySettings::SetQualityLevel(static_cast<int>(luaL_checkinteger(L, 1)));
    return 0;
}

// The store keeps 32-bit ints and floats: a number they cannot hold is an error, not a wrap.
int IntArg(const char* fn, int64_t v) {
    // Compared as 64 bits, before the cast: 2147483648 is refused here, where the cast would make
    // it -2147483648.
    if (v < INT_MIN || v > INT_MAX)
        ScriptError(fmt::format("{}: {} is out of range for an int ({} to {})", fn, v, INT_MIN, INT_MAX));
    return static_cast<int>(v);
}
float FloatArg(const char* fn, double v) {
    // Infinity and NaN pass, since a float has them too; a finite 1e39 is refused.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
        ScriptError(fmt::format("{}: {} is out of range for a float (±{})", fn, v, FLT_MAX));
    return static_cast<float>(v);
}

// A write the store refused is an error of the call, with the store's reason from the log.
void Stored(const char* fn, std::string_view key, bool ok) {
    if (ok) return;
    std::string why = "see the log";
    // There is no break, so the last error line in the log's order wins; with none, the fallback
    // text stays.
    for (const LogLine& line : log::Lines())
        if (line.level == LogLevel::Error) why = line.text;
    ScriptError(fmt::format("{}: \"{}\" was not stored: {}", fn, key.substr(0, 64), why));
}

std::string Key(lua_State* L) { return ArgString(L, 1); }

int GetInt(lua_State* L) {
    const std::string key = Key(L);
    // The default is checked even when the key is stored, so one out of range fails whatever the
    // store holds.
    lua_pushinteger(L, PlayerPrefs::GetInt(key, IntArg("prefs.get_int", OptInteger(L, 2).value_or(0))));
    return 1;
}
int GetFloat(lua_State* L) {
    const std::string key = Key(L);
    lua_pushnumber(L, PlayerPrefs::GetFloat(key, FloatArg("prefs.get_float", OptNumber(L, 2).value_or(0.0))));
    return 1;
}
int GetString(lua_State* L) {
    const std::string key = Key(L);
    std::string v = PlayerPrefs::GetString(key, OptString(L, 2).value_or(""));
    // Pushed with its length, so a string holding zero bytes comes back whole.
    lua_pushlstring(L, v.data(), v.size());
    return 1;
}
int SetInt(lua_State* L) {
    const std::string key = Key(L);
    // The value is read and checked before the store is called, so a bad one writes nothing.
    Stored("prefs.set_int", key, PlayerPrefs::SetInt(key, IntArg("prefs.set_int", ArgInteger(L, 2))));
    return 0;
}
int SetFloat(lua_State* L) {
    const std::string key = Key(L);
    Stored("prefs.set_float", key, PlayerPrefs::SetFloat(key, FloatArg("prefs.set_float", ArgNumber(L, 2))));
    return 0;
}
int SetString(lua_State* L) {
    const std::string key = Key(L);
    Stored("prefs.set_string", key, PlayerPrefs::SetString(key, ArgString(L, 2)));
    return 0;
}
int Has(lua_State* L) {
    lua_pushboolean(L, PlayerPrefs::HasKey(Key(L)));
    return 1;
}
int Delete(lua_State* L) {
    const std::string key = Key(L);
    Stored("prefs.delete", key, PlayerPrefs::DeleteKey(key));
    return 0;
}
int DeleteAll(lua_State* L) {
    Stored("prefs.delete_all", "*", PlayerPrefs::DeleteAll());
    return 0;
}

// The high-water mark of the process: it does not fall when memory is freed, unlike
// ResidentMemoryMiB().
double PeakMemoryMiB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double ResidentMemoryMiB() {
    // Stays 0 when the file cannot be opened, so a failed read shows as 0 MiB.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // Pages to MiB: 25600 pages of 4096 bytes are 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int Stats(lua_State* L) {
    const FrameStats& s = Engine::Get().stats();
    lua_createtable(L, 0, 6);
    lua_pushinteger(L, static_cast<lua_Integer>(s.frames));
    // lua_setfield pops the value, which leaves the table on top again for the next pair.
    lua_setfield(L, -2, "frames");
    lua_pushinteger(L, static_cast<lua_Integer>(s.physicsSteps));
    lua_setfield(L, -2, "physics_steps");
    // Before the first frame there is nothing to average: 0 is reported instead of a division by
    // zero.
    lua_pushnumber(L, s.frames ? s.totalFrameMs / static_cast<double>(s.frames) : 0.0);
    lua_setfield(L, -2, "mean_frame_ms");
    lua_pushnumber(L, s.worstFrameMs);
    lua_setfield(L, -2, "worst_frame_ms");
    lua_pushnumber(L, PeakMemoryMiB());
    lua_setfield(L, -2, "peak_memory_mib");
    // Meshes the window drew in its last frame; 0 headless.
    const Renderer* r = Renderer::current();
    lua_pushinteger(L, r ? r->lastDrawCount() : 0);
    lua_setfield(L, -2, "draw_calls");
    // What is alive now, for finding what a scene leaves behind: engine objects (objects and
    // components), meshes on the GPU and GL programs (0 headless), resident memory.
    lua_pushinteger(L, static_cast<lua_Integer>(Object::LiveCount()));
    lua_setfield(L, -2, "live_objects");
    lua_pushinteger(L, r ? r->gpuMeshCount() : 0);
    lua_setfield(L, -2, "gpu_meshes");
    lua_pushinteger(L, r ? r->programCount() : 0);
    lua_setfield(L, -2, "gl_programs");
    lua_pushnumber(L, ResidentMemoryMiB());
    lua_setfield(L, -2, "memory_mib");
    // Bytes handed out by malloc and not freed: a leak grows it, a fragmented heap does not.
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts blocks it maps on their own, usually large ones, in hblkhd and not in uordblks;
    // without the sum a big leaked buffer would not show.
    lua_pushnumber(L, static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0));
    lua_setfield(L, -2, "heap_mib");
    return 1;
}

}  // namespace

void RegisterGameFunctions(lua_State* L) {
    SetFunction(L, "game", "load_scene", LoadScene);
    SetFunction(L, "game", "active_scene", ActiveScene);
    SetFunction(L, "game", "frames", Frames);
    SetFunction(L, "game", "seconds", Seconds);
    SetFunction(L, "game", "run_until", RunUntil);
    SetFunction(L, "game", "time", GameTime);
    SetFunction(L, "game", "unscaled_time", UnscaledTime);
    SetFunction(L, "game", "time_scale", TimeScale);
    SetFunction(L, "game", "frame", Frame);
    SetFunction(L, "game", "seed", Seed);
    SetFunction(L, "game", "quality", Quality);
    SetFunction(L, "game", "set_quality", SetQuality);

    SetFunction(L, "prefs", "get_int", GetInt);
    SetFunction(L, "prefs", "get_float", GetFloat);
    SetFunction(L, "prefs", "get_string", GetString);
    SetFunction(L, "prefs", "set_int", SetInt);
    SetFunction(L, "prefs", "set_float", SetFloat);
    SetFunction(L, "prefs", "set_string", SetString);
    SetFunction(L, "prefs", "has", Has);
    SetFunction(L, "prefs", "delete", Delete);
    SetFunction(L, "prefs", "delete_all", DeleteAll);

    // A null table name makes it a global, called as stats() with no prefix.
    SetFunction(L, nullptr, "stats", Stats);
}

}  // namespace fw::app
