-- Falls into a level's water: each costs a life and brings the bicycle back to the last
-- checkpoint 2 s later; with none left the offer of one more respawn by video (watched, skipped,
-- none ready); a fourth fall fails the level, and from the fail panel a watched video skips it.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

ads.set_ready(1, "rewarded", false)
ads.set_ready(2, "rewarded", false)
ads.set_ready(3, "rewarded_interstitial", false)
prefs.set_int("Coins", 0)
ride.load(1, 0)
local bike = ride.bike()
local start = gm("lastSavedPos")
check(ride.start(), "the ride starts")

-- The autopilot rides to the first checkpoint: it becomes the respawn pose, with the notice.
ride.autopilot(true)
check(game.run_until(function() return gm("lastSavedPos") ~= start end, 60), "a checkpoint is passed")
check(obj.active(gm("checkPointSavedText")), "the checkpoint notice shows")
ride.autopilot(false)
local saved = gm("lastSavedPos")
check(saved:find("CheckPoint", 1, true), "the respawn pose is the checkpoint's target: " .. saved)
check(game.run_until(function() return not obj.active(gm("checkPointSavedText")) end, 2.1), "the notice goes after 2 s")
local sx, sy, sz = obj.position(saved)
local function atSaved()
  local x, y, z = obj.position(bike)
  return ride.distance(x, y, z, sx, sy, sz) < 0.3
end
local water = obj.tagged("Water")[1]
local wx, wy, wz = obj.bounds(water)

-- Drops the bicycle into the water; true once it is back at the saved pose, with when.
local function fall()
  obj.set_position(bike, wx, wy, wz)
  game.frames(2)
  local t0 = game.time()
  local cameraOff = field.get(gm("bikeCamera"), "BikeCamera", "enabled") == false
  local back = game.run_until(atSaved, 4)
  return back, game.time() - t0, cameraOff
end

local lives = gm("livesCounterText")
check(ui.text(lives) == "3", "three lives at the start")
for n, left in ipairs({2, 1, 0}) do
  local back, after, cameraOff = fall()
  check(cameraOff, "fall " .. n .. ": the camera stops following in the water")
  check(back and math.abs(after - 2) < 0.1, string.format("fall %d: back at the checkpoint 2 s later (%.2f s)", n, after))
  check(ui.text(lives) == tostring(left), "fall " .. n .. ": the lives read " .. left .. ": " .. ui.text(lives))
  check(field.get(gm("bikeCamera"), "BikeCamera", "enabled"), "fall " .. n .. ": the camera follows again")
  game.seconds(0.5)
  check(field.get(bike, "Rigidbody", "kinematic") == false, "fall " .. n .. ": the bicycle rides on")
  check(ui.visible(gm("livesCounterWatchVideo")) == (left == 0), "fall " .. n .. ": one more respawn offered only at 0")
end

-- One more respawn by video: the bicycle put back at the start, then the control pressed.
local vx, vy, vz = obj.position(field.get(gm("levelInfo"), "LevelInfo", "vehiclePos"))
local videos = {
  {ready = false, result = nil, back = false, message = "Video ad not available at this time"},
  {ready = true, result = "skipped", back = false},
  {ready = true, result = "finished", back = true},
}
for _, v in ipairs(videos) do
  local name = "video " .. (v.result or "none ready") .. ": "
  obj.set_position(bike, vx, vy, vz)
  game.seconds(0.5)
  ads.set_ready(1, "rewarded", v.ready)
  if v.result then ads.next_result(1, v.result) end
  toast.messages()
  check(ui.click("GameManager", "ResetCar", 0), name .. "the offer is pressed")
  game.frames(3)
  check(atSaved() == v.back, name .. (v.back and "back at the checkpoint at once" or "no respawn"))
  check(ui.text(lives) == "0", name .. "the lives read 0")
  check(ui.visible(gm("livesCounterWatchVideo")), name .. "the offer stays")
  local said = toast.messages()
  if v.message then check(said[1] == v.message, name .. "says " .. v.message .. ": " .. tostring(said[1])) end
  check(not gm("isGameOver"), name .. "the ride goes on")
end

-- A fourth fall with no lives left fails the level: the fail panel 1 s after the respawn.
local back, after = fall()
check(back and math.abs(after - 2) < 0.1, "fall 4: still brought back")
local failAt = game.time()
check(game.run_until(function() return obj.active(gm("missionFailPanel")) end, 2), "fall 4: the fail panel comes up")
check(math.abs(game.time() - failAt - 1) < 0.1, string.format("1 s later (%.2f s)", game.time() - failAt))
check(gm("isGameOver") and not obj.active(gm("gameplayPanel")), "the ride is over, the HUD gone")
check(ui.text(gm("reasonText")) ~= "" and ui.text(gm("reasonText")) ~= "Time Up", "a level's fail reason: " .. ui.text(gm("reasonText")))
check(ui.text(gm("coinsTextGameover")) == tostring(prefs.get_int("Coins")), "the fail panel shows the balance")
check(ui.visible(gm("skipLevelObj")), "skipping the level is offered")

-- Skip level: a skipped video leaves the fail panel; a watched one completes the level, no
-- racer through the finish, so every star, the reward paid, nothing unlocked, no Next.
local coins = prefs.get_int("Coins")
local reward = field.get(gm("levelInfo"), "LevelInfo", "levelReward")
ads.set_ready(1, "rewarded", true)
ads.next_result(1, "skipped")
check(ui.click("GameManager", "WatchVideoToSkipLevel"), "skip level pressed, the video skipped")
game.seconds(1)
check(obj.active(gm("missionFailPanel")) and gm("isGameOver"), "the fail panel stays")
check(prefs.get_int("Coins") == coins, "nothing paid")
ads.next_result(1, "finished")
check(ui.click("GameManager", "WatchVideoToSkipLevel"), "skip level pressed, the video watched")
game.frames(2)
check(not obj.active(gm("missionFailPanel")), "the fail panel goes")
check(prefs.get_int("Coins") == coins + reward, "the level's reward is paid")
check(game.run_until(function() return obj.active(gm("missionCompletePanel")) end, 8), "the complete panel comes up")
game.seconds(3)
check(ride.starsShown() == "YYY", "every star: " .. ride.starsShown())
check(not ui.visible(gm("nextButton")) and ui.visible(gm("unlockNextLevelText")), "no Next, the not-first notice")
check(prefs.get_int("LevelsUnlocked") == 0, "nothing unlocked")
