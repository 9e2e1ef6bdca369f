-- Pause in the middle of a race: the timer, the bicycle and the rivals stand still however long
-- the pause lasts; Resume hands the bicycle back its speed and the clock runs on.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

prefs.set_int("GameTime", 0)
ride.load(1, 2)
local loadedAt = game.time()
local bike = ride.bike()
check(ride.start(), "the ride starts")
ride.autopilot(true)
game.seconds(20.5)

local function where()
  local at = {{obj.position(bike)}}
  for _, r in ipairs(ride.rivals()) do at[#at + 1] = {obj.position(r)} end
  return at
end
local function moved(a, b)
  local most = 0
  for i = 1, #a do most = math.max(most, ride.distance(a[i][1], a[i][2], a[i][3], table.unpack(b[i]))) end
  return most
end
local function speed(v) return math.sqrt(v.x ^ 2 + v.y ^ 2 + v.z ^ 2) end

local v = field.get(bike, "Rigidbody", "velocity")
check(speed(v) > 3, string.format("riding at speed (%.1f m/s)", speed(v)))
local before, timer, seconds, clock = where(), ui.text(gm("timerText")), gm("time"), game.time()
check(ui.click("GameManager", "Pause"), "pause pressed")
check(obj.active(gm("pausePanel")) and not obj.active(gm("gameplayPanel")), "the pause panel in the HUD's place")
check(not obj.active(bike), "the bicycle is put away")
local saved = gm("velocity")
check(speed({x = saved.x - v.x, y = saved.y - v.y, z = saved.z - v.z}) < 1e-3, "its velocity is kept")

game.seconds(5)
check(game.time_scale() == 0 and game.time() == clock, "game time stands still")
check(moved(before, where()) < 1e-4, string.format("no racer moved (%.5f m)", moved(before, where())))
check(ui.text(gm("timerText")) == timer and gm("time") == seconds, "the timer stands at " .. timer)
check(gm("isPaused"), "paused")

check(ui.click("GameManager", "Resume"), "resume pressed")
check(obj.active(bike) and obj.active(gm("gameplayPanel")) and not obj.active(gm("pausePanel")), "back to the ride")
local after = field.get(bike, "Rigidbody", "velocity")
check(speed({x = after.x - v.x, y = after.y - v.y, z = after.z - v.z}) < 1e-3, "the bicycle has its speed back")
game.frames(1)
after = field.get(bike, "Rigidbody", "velocity")
check(math.abs(speed(after) - speed(v)) < 1, string.format("and rides on at it (%.1f m/s)", speed(after)))
check(game.time_scale() == 1, "time runs again")
game.seconds(1.0)
check(gm("time") == seconds + 1, "the timer goes on from where it stood")
check(moved(before, where()) > 3, "the racers ride on")

-- Leaving from the pause panel: back to the menu with time running, the ride's play time (the
-- pause not counted) added to the lifetime total once; a restart from the pause starts afresh.
game.seconds(3)
local played = game.time() - loadedAt
check(ui.click("GameManager", "Pause") and ui.click("GameManager", "Home"), "pause, then home")
check(game.run_until(function() return game.active_scene() == "menu" end, 2), "the menu")
check(game.time_scale() == 1, "time runs in the menu")
local total = prefs.get_int("GameTime")
check(math.abs(total - played) <= 1, string.format("%.1f s of play counted once: GameTime %d", played, total))
ride.load(1, 2)
check(ride.start(), "a new ride")
game.seconds(2)
check(ui.click("GameManager", "Pause") and ui.click("GameManager", "Restart"), "pause, then restart")
check(game.run_until(function() return obj.active(gm("missionPanel")) and gm("time") == 0 end, 2), "the ride starts afresh")
check(game.time_scale() == 1 and not gm("isPaused"), "not paused")

-- A pause in the middle of a swim: the two seconds in the water are game time, so the bicycle
-- comes back the remaining second after Resume, and the fall costs its life once.
check(ride.start(), "the restarted ride starts")
bike = ride.bike()
local wx, wy, wz = obj.bounds(obj.tagged("Water")[1])
obj.set_position(bike, wx, wy, wz)
game.seconds(1)
check(ui.click("GameManager", "Pause"), "pause in the water")
game.seconds(3)
check(ui.click("GameManager", "Resume"), "resume")
local t0 = game.time()
local sx, sy, sz = obj.position(gm("lastSavedPos"))
check(game.run_until(function()
  local x, y, z = obj.position(bike)
  return ride.distance(x, y, z, sx, sy, sz) < 0.3
end, 3), "the bicycle comes back")
check(math.abs(game.time() - t0 - 1) < 0.1, string.format("a second after Resume (%.2f s)", game.time() - t0))
check(ui.text(gm("livesCounterText")) == "2" and field.get(gm("bikeCamera"), "BikeCamera", "enabled"),
      "one life spent, the camera following again")
