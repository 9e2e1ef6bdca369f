-- The pause panel's placement: network 2's interstitial first, then network 3's preloaded one,
-- then network 1's. The connectivity check runs in game time, so while the pause holds the time
-- scale at 0 it ends only when the ping answers, and pauses meanwhile ask nothing.
local adlib = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ads.lua")
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local PING = "@CheckInternetPing_Vexa"

net.set_reachable(true)
check(ride.load(1, 1), "the ride is up")
check(ride.start(), "the ride starts")

local ready = adlib.interstitials
local function pause()
    check(ui.click("GameManager", "Pause"), "pause")
end
local function resume()
    check(ui.click("GameManager", "Resume"), "resume")
end
local shown = adlib.shown
local function busy() return field.get(PING, "CheckInternetPing_Vexa", "busy") end

local cases = {
    -- ready networks 1 2 3, shown
    {{true, true, true}, "2:interstitial"},
    {{true, false, true}, "3:interstitial"},
    {{true, false, false}, "1:interstitial"},
    {{false, false, false}, ""},
}
for i, c in ipairs(cases) do
    ready(c[1][1], c[1][2], c[1][3])
    ads.shown()
    pause()
    game.frames(3)
    check(game.time_scale() == 0, "case " .. i .. ": paused")
    local got = shown()
    check(got == c[2], "case " .. i .. ": shows " .. (c[2] == "" and "nothing" or c[2]) .. " (" .. got .. ")")
    resume()
    game.frames(2)
end

-- A ping of 100 ms: while it is on its way a second pause is dropped, so one interstitial shows.
ready(true, false, false)
net.set_ping_ms(100)
pause()
game.frames(2)
check(busy(), "the check waits for the ping")
resume()
pause()
game.seconds(0.3)
check(shown() == "1:interstitial", "one interstitial for two pauses")
check(not busy(), "the check is over")
resume()

-- A ping that never answers: paused, the check waits however long (game time stands still),
-- and every pause meanwhile asks nothing; once the ride runs again the time-out ends it.
net.set_ping_ms(nil)
pause()
game.seconds(3)
check(busy() and field.get(PING, "CheckInternetPing_Vexa", "tempTime") == 0, "paused: the check stands still")
resume()
pause()
game.seconds(1)
check(shown() == "", "nothing while the check stands still")
resume()
game.seconds(1.2)
check(not busy(), "with time running the time-out ends the check")
check(shown() == "1:interstitial", "an unanswered ping counts as unreachable: network 1's interstitial")
