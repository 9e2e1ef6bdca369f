-- The end-of-ride placement's waterfall: the networks asked in the remote priority order, the
-- first ready interstitial shown and the step counter back to 0; a waterfall that runs out
-- tries nothing more on that object; the ride's way home still shows its interstitial.
local adlib = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ads.lua")
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local ADS = "AdsIds_Vexa"
local END = "AdsCallerEnd"

-- Remote priorities reach the configuration made at start, since the device is online.
net.set_reachable(true)
for i, v in ipairs({3, 2, 1, 0}) do ads.set_remote("AdPriority" .. (i - 1), v) end
ads.set_ready(1, "banner", true)
check(ride.load(1, 1), "the ride is up")
check(ads.banner() == 1, "the ride asks for network 1's banner")
local function priorities()
    local p = {}
    for i = 0, 3 do p[#p + 1] = field.static(ADS, "AdPriority" .. i) end
    return table.concat(p, ",")
end
check(priorities() == "3,2,1,0", "the remote order is taken: " .. priorities())

local ready = adlib.interstitials
local function fire()
    obj.set_active(END, false)
    ads.shown()
    obj.set_active(END, true)
    game.frames(3)
    local out = {}
    for _, ad in ipairs(ads.shown()) do
        out[#out + 1] = ad.network .. (ad.placement ~= "" and ("/" .. ad.placement) or "")
    end
    return table.concat(out, " ")
end
local function count() return field.get(END, "Adscaller_Vexa", "count") end
local function order(list)
    for i, v in ipairs(list) do field.set_static(ADS, "AdPriority" .. (i - 1), v) end
end

local cases = {
    -- priorities, ready networks 1 2 3, shown, count after
    {{3, 2, 1, 0}, {true, false, true}, "3", 0},
    {{3, 2, 1, 0}, {true, true, false}, "2", 0},
    {{3, 2, 1, 0}, {true, false, false}, "1", 0},
    {{0, 1, 2, 3}, {false, true, false}, "2", 0},
    {{0, 1, 2, 3}, {true, true, true}, "1", 0},
    {{0, 1, 2, 3}, {false, false, true}, "3", 0},
    {{2, 3, 0, 1}, {true, false, true}, "3", 0},
}
for i, c in ipairs(cases) do
    order(c[1])
    ready(c[2][1], c[2][2], c[2][3])
    local before = field.static(ADS, "adsCount")
    local got = fire()
    local name = "case " .. i .. " (" .. table.concat(c[1], ",") .. "): "
    check(got == c[3], name .. "network " .. c[3] .. " shows (" .. got .. ")")
    check(count() == c[4], name .. "the step counter is back to " .. c[4] .. " (" .. count() .. ")")
    check(field.static(ADS, "adsCount") == before + 1, name .. "the placement is counted")
end

-- Nothing ready: every priority tried, the counter left past the last step; on this object the
-- waterfall then stays spent even once a network is ready.
order({0, 1, 2, 3})
ready(false, false, false)
check(fire() == "" and count() == 4, "nothing ready: nothing shown, the counter at 4 (" .. count() .. ")")
ready(true, true, true)
check(fire() == "" and count() == 4, "a spent waterfall tries nothing more on this object")

-- A new ride makes a new placement object, which starts again.
check(ride.load(1, 1), "a new ride")
check(ads.banner() == 1, "with its banner asked for again")
check(fire() == "1" and count() == 0, "the new ride's placement shows network 1's interstitial")

-- Home from the fail panel: the placement fires as the ride's scene goes, and its interstitial
-- still shows once the menu is up (network 2 here; the menu's own placement asks network 1).
ready(false, true, false)
obj.set_active(END, false)  -- as a ride leaves it until its end
ads.shown()
call("@GameManager", "GameManager", "Home")
check(game.run_until(function() return game.active_scene() == "menu" end, 3), "home in the menu")
game.frames(3)
local home = ads.shown()
check(#home == 1 and home[1].network == 2 and home[1].kind == "interstitial",
      "the end-of-ride interstitial shows after the ride has gone")
check(ads.banner() == nil, "the main menu removes the banner")
