-- What the bicycle picks up on a real course: a coin and a gift raise the balance by 600 on the
-- HUD and in the store at once, each only once; two checkpoints a second apart save the second's
-- pose, and the notice goes 2 s after the first.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

prefs.set_int("Coins", 1000)
ride.load(1, 0)
check(ride.start(), "the ride starts")
local bike = ride.bike()
local function enter(path)
  local x, y, z = obj.bounds(path)
  obj.set_position(bike, x, y, z)
  game.frames(3)
end
local function balance() return tonumber(ui.text(gm("coinsTextGameplay"))), prefs.get_int("Coins") end

audio.played()
local coin, gift = obj.tagged("Coin")[1], obj.tagged("Gift")[1]
enter(coin)
local hud, stored = balance()
check(hud == 1100 and stored == 1100, "a coin: +100 on the HUD and stored: " .. hud .. ", " .. stored)
check(not obj.active_self(coin), "the coin is taken")
enter(gift)
hud, stored = balance()
check(hud == 1600 and stored == 1600, "a gift: +500 more: " .. hud .. ", " .. stored)
check(not obj.active_self(gift), "the gift is taken")
local played = table.concat(audio.played(), ",")
check(played == "coinPickClip,coinPickClip", "the pick-up sound for each: " .. played)
enter(coin)
enter(gift)
hud, stored = balance()
check(hud == 1600 and stored == 1600, "taken once only")

local cps = obj.tagged("CheckPoint")
local notice = gm("checkPointSavedText")
enter(cps[1])
local first = game.time()
check(obj.active(notice), "the first checkpoint's notice")
game.seconds(1)
enter(cps[2])
check(gm("lastSavedPos"):find(cps[2], 1, true) == 1, "the second checkpoint's pose is saved: " .. gm("lastSavedPos"))
check(not obj.active_self(cps[1]) and not obj.active_self(cps[2]), "each checkpoint counts once")
check(game.run_until(function() return not obj.active(notice) end, 3), "the notice goes")
check(math.abs(game.time() - first - 2) < 0.1, string.format("2 s after the first checkpoint (%.2f s)", game.time() - first))
