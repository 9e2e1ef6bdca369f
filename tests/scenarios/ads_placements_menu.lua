-- The menu's interstitial placements: nothing offline or in the walkthrough, nothing the first
-- time the main menu shows in a run and network 1's interstitial every later time, one at each
-- selection screen, a slow or missing ping answer going straight to network 1, and the remote
-- order read again at each main menu.
local adlib = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ads.lua")
prefs.set_int("PRIVACYPOLICEY", 1)
local ADS = "AdsIds_Vexa"

local function count() return field.static(ADS, "adsCount") end
local shown = adlib.shown
local function menu()
    game.load_scene("menu")
    game.frames(3)
end

ads.set_ready(1, "interstitial", true)

-- Offline: no placement asks anything, and none counts.
net.set_reachable(false)
prefs.set_int("TutorialShowed", 1)
menu()
check(ui.click("MainMenu", "Play"), "Play")
game.frames(3)
check(shown() == "" and count() == 0, "offline: no interstitial, none counted")

-- The walkthrough: no interstitial either, even online.
net.set_reachable(true)
prefs.set_int("TutorialShowed", 0)
menu()
check(field.static("MainMenu", "isTutorial"), "the walkthrough runs")
check(ui.click("MainMenu", "Play"), "Play in the walkthrough")
game.frames(3)
check(shown() == "" and count() == 0, "walkthrough: no interstitial, none counted")

-- Online, after the walkthrough: the first main menu of the run shows nothing and counts.
prefs.set_int("TutorialShowed", 1)
menu()
check(shown() == "" and count() == 1, "the first main menu shows nothing (" .. count() .. ")")
menu()
check(shown() == "1:interstitial", "the next main menu shows network 1's interstitial")
check(count() == 1, "and the main menu does not count it")

-- Each selection screen counts and shows network 1's interstitial when it is ready.
check(ui.click("MainMenu", "Play"), "Play")
game.frames(3)
check(shown() == "1:interstitial" and count() == 2, "the mode screen: network 1's interstitial")
check(ui.click("MainMenu", "SelectMode", 1), "level mode")
game.frames(3)
check(shown() == "1:interstitial" and count() == 3, "the bicycle screen: network 1's interstitial")
ads.set_ready(1, "interstitial", false)
ads.set_ready(2, "interstitial", true)
check(ui.click("VehicleSelection", "Continue"), "on to the levels")
game.frames(3)
check(shown() == "" and count() == 4, "the level screen counts, but only network 1 is asked there")

-- A ping answered in 150 ms counts as unreachable: straight to network 1, even for the first
-- main menu of a run (which shows nothing when the answer is fast).
ads.set_ready(1, "interstitial", true)
ads.set_ready(2, "interstitial", false)
field.set_static(ADS, "adsCount", 0)
net.set_ping_ms(150)
menu()
game.seconds(0.3)
check(shown() == "1:interstitial", "150 ms: network 1's interstitial at the first main menu")
check(count() == 0, "without counting a placement")

-- Network 1 without one: the rest of the waterfall runs from there.
ads.set_ready(1, "interstitial", false)
ads.set_ready(2, "interstitial", true)
menu()
game.seconds(0.3)
check(shown() == "2:interstitial", "network 1 has none: the waterfall goes on to network 2")
ads.set_ready(2, "interstitial", false)

-- A ping that never answers: after the time-out (1 s of game time), network 1.
ads.set_ready(1, "interstitial", true)
net.set_ping_ms(nil)
menu()
game.seconds(0.8)
check(shown() == "", "no answer yet: nothing within the time-out")
check(field.get("@CheckInternetPing_Vexa", "CheckInternetPing_Vexa", "busy"), "the check is running")
game.seconds(0.4)
check(shown() == "1:interstitial", "after the time-out: network 1's interstitial")
check(not field.get("@CheckInternetPing_Vexa", "CheckInternetPing_Vexa", "busy"), "the check is over")

-- The remote order is read again each time the main menu opens: online, a value that arrived
-- after start-up counts from then on; offline, the built-in order.
local function order()
    local p = {}
    for i = 0, 3 do p[#p + 1] = field.static(ADS, "AdPriority" .. i) end
    return table.concat(p, ",")
end
net.set_ping_ms(0)
for i, v in ipairs({2, 3, 0, 1}) do ads.set_remote("AdPriority" .. (i - 1), v) end
menu()
check(order() == "2,3,0,1", "the main menu takes the remote order that came later: " .. order())
net.set_reachable(false)
menu()
check(order() == "0,1,2,3", "offline, the built-in order: " .. order())
