// Script functions: audio.*, analytics.events, toast.messages, log.lines, and the services that
// later builds bring (ads, net, urls, daily), which say so when called; screenshot.
#include <lua.hpp>

#include <limits>

#include "platform/app/LuaValue.h"
#include "platform/app/Scenario.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Notices.h"

namespace fw::app {
namespace {

int PushStrings(lua_State* L, const std::vector<std::string>& texts) {
    lua_createtable(L, static_cast<int>(texts.size()), 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        lua_pushlstring(L, texts[i].data(), texts[i].size());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int Played(lua_State* L) { return PushStrings(L, audio::TakePlayed()); }

int ListenerVolume(lua_State* L) {
    lua_pushnumber(L, AudioListener::volume());
    return 1;
}

int Stopped(lua_State* L) {
    lua_pushinteger(L, audio::TakeStopped());
    return 1;
}

int AnalyticsEvents(lua_State* L) { return PushStrings(L, Analytics::TakeSent()); }

// Toasts and lasting notices alike: each once, when it was shown.
int ToastMessages(lua_State* L) { return PushStrings(L, ui::Notices::TakeShown()); }

int LogLines(lua_State* L) {
    std::string want = OptString(L, 1).value_or("");
    if (!want.empty() && want != "info" && want != "warning" && want != "error")
        ScriptError("log.lines: the level is \"info\", \"warning\" or \"error\", not \"" + want + "\"");
    lua_newtable(L);
    int i = 0;
    for (const LogLine& line : log::Lines()) {
        if (!want.empty() && want != log::LevelName(line.level)) continue;
        lua_pushstring(L, line.text.c_str());
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

// screenshot(path): the frame just drawn, as PNG. Only a run with the window has one.
int Screenshot(lua_State* L) {
    std::string path = ArgString(L, 1);
    Renderer* r = Renderer::current();
    if (Application::isHeadless() || !r) ScriptError("screenshot: a headless run draws nothing; run without --headless");
    if (!r->Screenshot(path)) ScriptError("screenshot: cannot write " + path);
    lua_pushboolean(L, 1);
    return 1;
}

// screenshot_pixel(x, y) -> r, g, b (0..255) of the last screenshot, from its top-left corner.
int ScreenshotPixel(lua_State* L) {
    int64_t x = ArgInteger(L, 1), y = ArgInteger(L, 2);
    Renderer* r = Renderer::current();
    uint8_t rgb[3];
    bool inRange = x >= 0 && y >= 0 && x <= std::numeric_limits<int>::max() && y <= std::numeric_limits<int>::max();
    if (!r || !inRange || !r->ScreenshotPixel(static_cast<int>(x), static_cast<int>(y), rgb))
        ScriptError("screenshot_pixel: no screenshot covers that pixel");
    for (uint8_t c : rgb) lua_pushinteger(L, c);
    return 3;
}

}  // namespace

void RegisterServiceFunctions(lua_State* L) {
    SetFunction(L, "audio", "played", Played);
    SetFunction(L, "audio", "listener_volume", ListenerVolume);
    SetFunction(L, "audio", "stopped", Stopped);
    SetFunction(L, "log", "lines", LogLines);

    for (const char* name : {"set_ready", "next_result", "shown", "set_remote"}) SetMissing(L, "ads", name);
    for (const char* name : {"set_reachable", "set_ping_ms"}) SetMissing(L, "net", name);
    SetFunction(L, "analytics", "events", AnalyticsEvents);
    SetFunction(L, "toast", "messages", ToastMessages);
    SetMissing(L, "urls", "opened");
    SetMissing(L, "daily", "claim");
    SetFunction(L, nullptr, "screenshot", Screenshot);
    SetFunction(L, nullptr, "screenshot_pixel", ScreenshotPixel);
}

}  // namespace fw::app
