// Script functions: audio.*, analytics.events, toast.messages, urls.opened, daily.claim,
// log.lines, the ad networks (ads.*: the double, and loads and shows of the networks in use),
// the device's reachability (net.*); screenshot.
#include <lua.hpp>

#include <limits>
#include <optional>
#include <utility>

#include "platform/ads/TestAdNetworks.h"
#include "platform/app/LuaValue.h"
#include "platform/app/Scenario.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/DailyRewards.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/UrlOpener.h"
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

int UrlsOpened(lua_State* L) { return PushStrings(L, UrlOpener::TakeOpened()); }

int AdNetworkArg(lua_State* L, int index) {
    int64_t network = ArgInteger(L, index);
    if (network < 1 || network > 3) throw ArgumentError(index, "the network is 1, 2 or 3");
    return static_cast<int>(network);
}

// ads.set_ready(network, kind, ready): the first call puts the test double in place of the networks.
int AdsSetReady(lua_State* L) {
    int network = AdNetworkArg(L, 1);
    ads::AdKind kind{};
    if (!ads::ParseKind(ArgString(L, 2), kind))
        throw ArgumentError(2, "the kind is \"banner\", \"interstitial\", \"rewarded\" or \"rewarded_interstitial\"");
    bool ready = ArgBool(L, 3);
    ads::TestAdNetworks::Install();
    ads::TestAdNetworks::SetReady(network, kind, ready);
    return 0;
}

int AdsNextResult(lua_State* L) {
    int network = AdNetworkArg(L, 1);
    ads::ShowResult result{};
    if (!ads::ParseResult(ArgString(L, 2), result))
        throw ArgumentError(2, "the result is \"finished\", \"skipped\" or \"failed\"");
    ads::TestAdNetworks::Install();
    ads::TestAdNetworks::SetNextResult(network, result);
    return 0;
}

// Only the test double records what it shows; with the real networks the list stays empty.
int AdsShown(lua_State* L) {
    std::vector<ads::ShownAd> shown = ads::TestAdNetworks::Installed() ? ads::TestAdNetworks::TakeShown()
                                                                       : std::vector<ads::ShownAd>{};
    lua_createtable(L, static_cast<int>(shown.size()), 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        lua_createtable(L, 0, 3);
        lua_pushinteger(L, shown[i].network);
        lua_setfield(L, -2, "network");
        lua_pushstring(L, ads::KindName(shown[i].kind));
        lua_setfield(L, -2, "kind");
        lua_pushlstring(L, shown[i].placement.data(), shown[i].placement.size());
        lua_setfield(L, -2, "placement");
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int AdsBanner(lua_State* L) {
    int network = ads::AdNetworks::BannerNetwork();
    if (network == 0)
        lua_pushnil(L);
    else
        lua_pushinteger(L, network);
    return 1;
}

ads::AdKind AdKindArg(lua_State* L, int index) {
    ads::AdKind kind{};
    if (!ads::ParseKind(ArgString(L, index), kind))
        throw ArgumentError(index, "the kind is \"banner\", \"interstitial\", \"rewarded\" or \"rewarded_interstitial\"");
    return kind;
}

// ads.load(network, kind): asks the networks in use for an ad, as the game's set-up does (a
// banner: network 1's, at the bottom).
int AdsLoad(lua_State* L) {
    int network = AdNetworkArg(L, 1);
    ads::AdKind kind = AdKindArg(L, 2);
    if (network == 1 && kind == ads::AdKind::Banner) ads::AdNetworks::Network1().LoadBanner({});
    else if (network == 1) ads::AdNetworks::Network1().Load(kind);
    else if (network == 3) ads::AdNetworks::Network3().Preload(kind);
    return 0;  // network 2 loads by itself
}

// ads.show(network, kind): shows a ready ad of the networks in use, as a placement does (network
// 2: its default placement, or "rewardedVideo" for a rewarded video); true when one was ready.
int AdsShow(lua_State* L) {
    int network = AdNetworkArg(L, 1);
    ads::AdKind kind = AdKindArg(L, 2);
    bool ready = false;
    if (network == 1 && (ready = ads::AdNetworks::Network1().IsLoaded(kind))) ads::AdNetworks::Network1().Show(kind);
    if (network == 2) {
        const std::string placement = kind == ads::AdKind::Rewarded ? "rewardedVideo" : "";
        if ((ready = ads::AdNetworks::Network2().IsReady(placement))) ads::AdNetworks::Network2().Show(placement, nullptr);
    }
    if (network == 3 && (ready = ads::AdNetworks::Network3().IsReady(kind))) ads::AdNetworks::Network3().Show(kind);
    lua_pushboolean(L, ready);
    return 1;
}

// ads.set_remote(key, value): as if a fetch of the remote settings had delivered it.
int AdsSetRemote(lua_State* L) {
    std::string key = ArgString(L, 1);
    int64_t value = ArgInteger(L, 2);
    if (!std::in_range<int>(value)) throw ArgumentError(2, "the value is a whole number of ordinary size");
    RemoteSettings::SetForTest(key, static_cast<int>(value));
    return 0;
}

int NetSetReachable(lua_State* L) {
    Reachability::SetScriptedReachable(ArgBool(L, 1));
    return 0;
}

// net.set_ping_ms(ms or nil): nil, a ping that never answers.
int NetSetPingMs(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        Reachability::SetScriptedPingMs(std::nullopt);
        return 0;
    }
    int64_t ms = ArgInteger(L, 1);
    if (ms < 0 || !std::in_range<int>(ms)) throw ArgumentError(1, "the ping is a whole number of milliseconds from 0, or nil");
    Reachability::SetScriptedPingMs(static_cast<int>(ms));
    return 0;
}

// daily.claim(day) -> how many listeners heard it. Only the report: the stored row is left
// alone, and any day number goes through, so scripts can try the ones a listener must refuse.
int DailyClaim(lua_State* L) {
    int64_t day = ArgInteger(L, 1);
    if (!std::in_range<int>(day)) throw ArgumentError(1, "the day is a whole number of ordinary size");
    lua_pushinteger(L, static_cast<lua_Integer>(DailyRewards::Instance().Report(static_cast<int>(day))));
    return 1;
}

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

    SetFunction(L, "ads", "set_ready", AdsSetReady);
    SetFunction(L, "ads", "next_result", AdsNextResult);
    SetFunction(L, "ads", "shown", AdsShown);
    SetFunction(L, "ads", "banner", AdsBanner);
    SetFunction(L, "ads", "load", AdsLoad);
    SetFunction(L, "ads", "show", AdsShow);
    SetFunction(L, "ads", "set_remote", AdsSetRemote);
    SetFunction(L, "net", "set_reachable", NetSetReachable);
    SetFunction(L, "net", "set_ping_ms", NetSetPingMs);
    SetFunction(L, "analytics", "events", AnalyticsEvents);
    SetFunction(L, "toast", "messages", ToastMessages);
    SetFunction(L, "urls", "opened", UrlsOpened);
    SetFunction(L, "daily", "claim", DailyClaim);
    SetFunction(L, nullptr, "screenshot", Screenshot);
    SetFunction(L, nullptr, "screenshot_pixel", ScreenshotPixel);
}

}  // namespace fw::app
