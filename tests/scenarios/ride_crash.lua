-- The rider on the player's bicycle in a real level: its limb goals as the IK pass leaves them
-- (the left foot left to the animation while standing, pinned once riding), and a crash: the
-- crash sound, the rider off the bicycle and falling, the pinning off, and 3 s later the rider
-- back on its seat and the bicycle at the last checkpoint with a life fewer.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

check(ride.load(1, 0), "level 1 is up")
local bike = ride.bike()
-- The rider by its component: its path changes when it comes off the bicycle.
local rider = "@BikeAnimation"
local seated = field.get(bike, "BikeControl", "bikeSetting").bikerMan
local points = field.get(rider, "BikeAnimation", "IKPoints")
check(ride.start(), "the ride starts")

local function goal(limb)
  local p = call(rider, "Animator", "GetIKPosition", limb)
  return p.x, p.y, p.z
end
local function onTarget(limb, target)
  local gx, gy, gz = goal(limb)
  local tx, ty, tz = obj.position(target)
  return ride.distance(gx, gy, gz, tx, ty, tz) < 0.01
end
local function weights(limb)
  return call(rider, "Animator", "GetIKPositionWeight", limb), call(rider, "Animator", "GetIKRotationWeight", limb)
end

-- Standing at the start: both hands and the right foot pinned, the left foot not.
game.frames(2)
check(onTarget("LeftHand", points.leftHand) and onTarget("RightHand", points.rightHand), "standing: the hands on the grips")
check(onTarget("RightFoot", points.rightFoot), "standing: the right foot on its pedal")
check(not onTarget("LeftFoot", points.leftFoot), "standing: the left foot left to the animation")
for _, limb in ipairs({"LeftHand", "RightHand", "LeftFoot", "RightFoot"}) do
  local p, r = weights(limb)
  check(p == 1 and r == 1, limb .. ": weights 1 while pinning")
end

-- Riding: the left foot is pinned too; the rider is told the speed and that it is grounded.
ride.autopilot(true)
check(game.run_until(function() return field.get(bike, "BikeControl", "speed") > 10 end, 10), "riding off")
game.frames(1)
check(onTarget("LeftFoot", points.leftFoot), "riding: the left foot on its pedal")
check(call(rider, "Animator", "GetParameter", "speed") > 10, "the animator has the speed")
check(call(rider, "Animator", "GetParameter", "grounded") == true, "and the wheels on the ground")

-- Through the first checkpoint, then the crash.
local start = gm("lastSavedPos")
check(game.run_until(function() return gm("lastSavedPos") ~= start end, 60), "a checkpoint is passed")
ride.autopilot(false)
local saved = gm("lastSavedPos")
local seat = field.get(rider, "Transform", "localPosition")
local lives = gm("livesCounterText")
local livesBefore = tonumber(ui.text(lives))
audio.played()
-- The figure falls bone by bone: its pelvis shows where the body went.
local _, riderY = obj.position(field.get(rider, "BikeAnimation", "player") .. "/Pelvis")
call(rider, "BikeAnimation", "PlayerCrash")
check(field.get(bike, "BikeControl", "crash"), "crashed")
local played = audio.played()
check(#played == 1 and played[1] == "crashSound", "the crash sound: " .. table.concat(played, ","))
check(not obj.exists(seated), "the rider is off the bicycle")
check(field.get(rider, "Animator", "enabled") == false, "the animator is off")
game.frames(2)
local p = weights("RightHand")
check(p == 1, "the animator off: the last pass's goals stay")
game.seconds(1)
local _, fallenY = obj.position(field.get("@BikeAnimation", "BikeAnimation", "player") .. "/Pelvis")
check(fallenY < riderY - 0.3, string.format("the rider falls (%.2f m)", riderY - fallenY))
check(field.get(bike, "BikeControl", "crash"), "still down after 1 s")

check(game.run_until(function() return not field.get(bike, "BikeControl", "crash") end, 2.5), "back up within 3 s")
game.frames(2)
check(obj.exists(seated), "the rider is back on the bicycle")
local now = field.get(rider, "Transform", "localPosition")
check(ride.distance(now.x, now.y, now.z, seat.x, seat.y, seat.z) < 1e-3, "on its seat")
local bx, by, bz = obj.position(bike)
local sx, sy, sz = obj.position(saved)
check(ride.distance(bx, by, bz, sx, sy, sz) < 0.5, "the bicycle at the checkpoint")
check(tonumber(ui.text(lives)) == livesBefore - 1, "a life fewer: " .. ui.text(lives))
check(field.get(rider, "Animator", "enabled"), "the animator is on")
game.frames(2)
check(onTarget("RightHand", points.rightHand), "the hands pinned again")
