-- Free ride: no lives, no standings; falls into water always respawn; the timer counts 200 s
-- down from 3:19, stands still while paused, and at 0 the ride fails with "Time Up".
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

ride.load(0, 3)
check(gm("currentMode") == 0 and gm("levelInfo") == nil, "a free ride, no level")
check(obj.active(gm("missionPanelFreeMode")) and not obj.active(gm("missionPanel")), "the free ride's start panel")
local bike = ride.bike()
check(not obj.exists("@PositionManager"), "no standings")
check(not obj.exists(bike .. "/PlaceLabel") or not obj.active(bike .. "/PlaceLabel")
      or field.get(bike .. "/PlaceLabel", "TextMesh", "enabled") == false, "no place label on the bicycle")

check(ui.click("GameManager", "StartGame", 0), "START pressed")
game.frames(2)
local startedAt, rideStart = game.unscaled_time(), game.time()
local timer = gm("timerText")
check(ui.text(timer) == "3:19", "the timer starts at 3:19: " .. ui.text(timer))
check(not ui.visible(gm("livesCounterText")), "no lives text")
check(not ui.visible(gm("progressBarImage")), "no progress bars")
for _, bar in ipairs(gm("progressBars")) do check(not ui.visible(bar), bar .. " hidden") end

-- Four falls, every one respawns at the start pose; no lives are spent.
local px, py, pz = obj.position(gm("lastSavedPos"))
local wx, wy, wz = obj.bounds(obj.tagged("Water")[1])
for n = 1, 4 do
  obj.set_position(bike, wx, wy, wz)
  local back = game.run_until(function()
    local x, y, z = obj.position(bike)
    return ride.distance(x, y, z, px, py, pz) < 0.3
  end, 3)
  check(back, "fall " .. n .. ": back at the start pose")
  game.seconds(0.3)
end
check(not gm("isGameOver") and not ui.visible(gm("livesCounterText")), "the falls cost nothing")

-- Ride about, with a pause of 5 s on the way, and watch the timer to the end.
ride.autopilot(true)
game.seconds(30)
local shown = ui.text(timer)
check(ui.click("GameManager", "Pause"), "pause")
game.seconds(5)
check(ui.text(timer) == shown, "the timer stands still while paused")
check(ui.click("GameManager", "Resume"), "resume")
local seen = ride.watchText(timer, function() return gm("isGameOver") end, 200)
local failedAt = game.unscaled_time() - startedAt
check(math.abs(failedAt - 205) < 0.2, string.format("the ride fails after 200 s of riding (%.2f s with the pause)", failedAt))
local last, steady = nil, true
for _, s in ipairs(seen) do
  local m, sec = s.text:match("^(%d+):(%d%d)$")
  local left = m and tonumber(m) * 60 + tonumber(sec)
  if not left or (last and left ~= last - 1) then steady = false end
  last = left
end
check(steady, "the timer counts down a second at a time")
check(last == 0 and seen[#seen].text == "0:00", "down to 0:00")
local zeroAt = seen[#seen].at - rideStart
check(math.abs(zeroAt - 199) < 0.1, string.format("0:00 shows 199 s into the ride (%.2f s)", zeroAt))
check(ui.text(gm("reasonText")) == "Time Up", "Time Up: " .. ui.text(gm("reasonText")))
check(game.run_until(function() return obj.active(gm("missionFailPanel")) end, 1.1), "the fail panel a second later")
check(not ui.visible(gm("skipLevelObj")), "no skip level in free ride")
check(not ui.visible(gm("livesCounterText")) and not ui.visible(gm("progressBarImage")), "still no lives or bars")
