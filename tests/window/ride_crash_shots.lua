-- A crash seen in the window: riding along level 1, thrown off, lying there, and back on the
-- bicycle at the checkpoint. FW_SHOT=prefix keeps the four pictures as prefix-1.png … -4.png.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../scenarios/lib/ride.lua")
local gm = ride.gm

check(ride.load(1, 0), "level 1 is up")
local bike = ride.bike()
local seated = field.get(bike, "BikeControl", "bikeSetting").bikerMan
check(ride.start(), "the ride starts")
ride.autopilot(true)
local start = gm("lastSavedPos")
check(game.run_until(function() return gm("lastSavedPos") ~= start end, 60), "a checkpoint is passed")
game.seconds(1.5)

local prefix = os.getenv("FW_SHOT")
local function shot(n, what, state)
  local path = prefix and string.format("%s-%d.png", prefix, n) or (os.tmpname() .. ".png")
  check(screenshot(path), what .. ": the picture is written")
  if not prefix then os.remove(path) end
  check(state(), what)
end
local function crashed() return field.get(bike, "BikeControl", "crash") end

shot(1, "riding", function() return obj.exists(seated) and not crashed() end)
call("@BikeAnimation", "BikeAnimation", "PlayerCrash")
ride.autopilot(false)
game.seconds(0.35)
shot(2, "thrown off, falling", function() return crashed() and not obj.exists(seated) end)
game.seconds(1.6)
shot(3, "on the ground", function() return crashed() and not obj.exists(seated) end)
game.seconds(1.3)
shot(4, "back on the bicycle", function() return obj.exists(seated) and not crashed() end)
