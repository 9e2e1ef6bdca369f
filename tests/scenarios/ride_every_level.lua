-- Every level the data folder lists and the free-ride world load into the ride scene with all
-- a ride needs, and the autopilot rides every level from START to the finish through every
-- checkpoint; the times are printed.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

ride.load(1, 0)
local levels = #gm("levelsPrefabs")
check(levels == 7, "seven levels are offered: " .. levels)

local times = {}
for level = 0, levels - 1 do
  local name = "level " .. level .. ": "
  check(ride.load(1, level) and gm("currentLevel") == level, name .. "loads")
  local info = gm("levelInfo")
  local bike = ride.bike()
  local x, y, z = obj.position(bike)
  check(ride.distance(x, y, z, obj.position(field.get(info, "LevelInfo", "vehiclePos"))) < 0.2, name .. "the bicycle on its start")
  local checkpoints = obj.tagged("CheckPoint")
  check(#checkpoints >= 2 and #checkpoints <= 4, name .. #checkpoints .. " checkpoints")
  check(#obj.tagged("EndPoint") == 1, name .. "one finish")
  check(#ride.rivals() == 2, name .. "two rivals")
  check(#obj.children(field.get(info, "LevelInfo", "checkPointsForPosition")) >= 10, name .. "position triggers along it")
  check(ui.text(gm("objectiveText")) == field.get(info, "LevelInfo", "objective"), name .. "its objective shown")

  local coins = prefs.get_int("Coins")
  check(ride.start(), name .. "the ride starts")
  ride.autopilot(true)
  local t0 = game.time()
  local done = game.run_until(function() return gm("isGameOver") end, 180)
  local took = game.time() - t0
  times[#times + 1] = string.format("level %d %.1f s", level, took)
  check(done and gm("finishCounter") >= 1 and obj.active(gm("missionFailPanel")) == false, name .. "the autopilot finishes it")
  check(took >= 60 and took <= 120, string.format("%sa ride of %.1f s (60 to 120)", name, took))
  local missed = 0
  for _, c in ipairs(checkpoints) do if obj.active_self(c) then missed = missed + 1 end end
  check(missed == 0, name .. "every checkpoint passed (" .. missed .. " missed)")
  check(gm("livesCounter") == 3, name .. "no fall on the way")
  local t = gm("time")
  check(ui.text(gm("timerText")) == string.format("%d:%02d", t // 60, t % 60), name .. "the timer reads " .. ui.text(gm("timerText")))
  check(prefs.get_int("Coins") > coins + field.get(info, "LevelInfo", "levelReward"), name .. "coins picked up on the way")
end
print("the autopilot's times: " .. table.concat(times, ", "))

check(ride.load(0) and gm("levelInfo") == nil, "the free-ride world loads")
local x, y, z = obj.position(ride.bike())
check(ride.distance(x, y, z, obj.position(gm("freeModePos"))) < 0.2, "the bicycle on its start")
check(#obj.tagged("Coin") >= 20 and #obj.tagged("Gift") >= 3 and #obj.tagged("Water") >= 1, "coins, gifts and water to ride to")
check(ui.click("GameManager", "StartGame", 0), "START")
ride.autopilot(true)
game.seconds(60)
check(not gm("isGameOver") and gm("livesCounter") == 3, "a minute of the free ride by the autopilot, still going")
