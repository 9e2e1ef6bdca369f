-- The rider on its rig: the feet go round with the pedals, the body leans into a fast turn,
-- stands up in the air and sits back down, no joint ever goes astray, and with its animator
-- switched off the rider stays as it is.
local B = "@BikeControl"
local R = "Bike/MainBody/BikerMan"
local function set(name, v) field.set(B, "BikeControl", name, v) end
local function rig(name) return field.get(R, "ProceduralRig", name) end
local bones = {
  "Pelvis", "Pelvis/Spine", "Pelvis/Spine/Head",
  "Pelvis/Spine/LeftUpperArm", "Pelvis/Spine/LeftUpperArm/LeftLowerArm", "Pelvis/Spine/LeftUpperArm/LeftLowerArm/LeftHand",
  "Pelvis/Spine/RightUpperArm", "Pelvis/Spine/RightUpperArm/RightLowerArm", "Pelvis/Spine/RightUpperArm/RightLowerArm/RightHand",
  "Pelvis/LeftUpperLeg", "Pelvis/LeftUpperLeg/LeftLowerLeg", "Pelvis/LeftUpperLeg/LeftLowerLeg/LeftFoot",
  "Pelvis/RightUpperLeg", "Pelvis/RightUpperLeg/RightLowerLeg", "Pelvis/RightUpperLeg/RightLowerLeg/RightFoot",
}
local function at(path) return {obj.position(path)} end
local function dist(a, b) return math.sqrt((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2) end
local astray = 0
local function watch()
  for _, b in ipairs(bones) do
    local x, y, z = obj.position(R .. "/" .. b)
    -- NaN fails every comparison; a bone flung off the bicycle is as wrong.
    local p = {x, y, z}
    if not (dist(p, at(R)) < 2.5) then astray = astray + 1 end
  end
end
local function frames(n) for _ = 1, n do game.frames(1); watch() end end

game.load_scene("Sandbox")
frames(30)
check(#obj.children(R .. "/Pelvis/Spine") >= 4, "the spine carries the head and both arms")

-- Pedalling: each foot bone sits on its pedal's foot point, round the whole stroke.
local feet = {
  {R .. "/Pelvis/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Bike/MainBody/Crank/LeftPedal/LeftFootPoint"},
  {R .. "/Pelvis/RightUpperLeg/RightLowerLeg/RightFoot", "Bike/MainBody/Crank/RightPedal/RightFootPoint"},
}
set("accelFwd", 1)
frames(60)
local worst, lowest, highest = 0, math.huge, -math.huge
for _ = 1, 90 do
  frames(1)
  for _, f in ipairs(feet) do worst = math.max(worst, dist(at(f[1]), at(f[2]))) end
  local drop = at(R .. "/Pelvis")[2] - at(feet[1][1])[2]
  lowest, highest = math.min(lowest, drop), math.max(highest, drop)
end
check(worst < 0.03, string.format("the feet stay on the pedals (%.3f m at worst)", worst))
check(highest - lowest > 0.2, string.format("the left foot rises and falls with its pedal (%.2f m)", highest - lowest))
check(rig("pedalWeight") > 0.9, "pedalling at speed (" .. rig("pedalWeight") .. ")")

-- A fast turn to the right: the rider leans into it, back and head.
check(game.run_until(function() watch() return field.get(B, "BikeControl", "speed") > 55 end, 15), "up to speed")
set("steerAmount", 1)
frames(45)
check(rig("lean") > 0.6, "the lean follows the turn (" .. rig("lean") .. ")")
local _, _, roll = table.unpack(field.get(R .. "/Pelvis/Spine", "Transform", "localRotation"))
check(roll > 330 and roll < 359, "the back tips to the right, into the turn (roll " .. roll .. ")")
set("steerAmount", 0)
frames(60)
check(math.abs(rig("lean")) < 0.1, "and straightens after it (" .. rig("lean") .. ")")

-- In the air the rider stands on the pedals; landed, sits back down.
local seated = field.get(R .. "/Pelvis", "Transform", "localPosition").y
local x, y, z = obj.position("Bike")
obj.set_position("Bike", x, y + 3, z)
local flew = game.run_until(function() watch() return rig("airWeight") > 0.9 end, 2)
check(flew, "the air pose in a jump (" .. rig("airWeight") .. ")")
local stood = field.get(R .. "/Pelvis", "Transform", "localPosition").y
check(stood > seated + 0.04, string.format("up off the saddle (%.3f m higher)", stood - seated))
check(game.run_until(function() watch() return field.get(B, "BikeControl", "grounded") end, 3), "it lands")
frames(60)
check(rig("airWeight") < 0.05, "sat back down after the landing (" .. rig("airWeight") .. ")")

-- The animator switched off: no motion and no reaching, the limbs keep the last pose.
field.set(R, "Animator", "enabled", false)
local shin = field.get(R .. "/Pelvis/LeftUpperLeg/LeftLowerLeg", "Transform", "localRotation")
frames(30)
local now = field.get(R .. "/Pelvis/LeftUpperLeg/LeftLowerLeg", "Transform", "localRotation")
check(now.x == shin.x and now.y == shin.y and now.z == shin.z, "a switched-off animator moves no joint")
field.set(R, "Animator", "enabled", true)
frames(10)
local moved = field.get(R .. "/Pelvis/LeftUpperLeg/LeftLowerLeg", "Transform", "localRotation")
check(moved.x ~= shin.x or moved.y ~= shin.y or moved.z ~= shin.z, "switched back on, the legs pedal again")

check(astray == 0, "every joint stayed a number on the bicycle (" .. astray .. " astray)")
check(#log.lines("error") == 0 and #log.lines("warning") == 0, "nothing went wrong")
