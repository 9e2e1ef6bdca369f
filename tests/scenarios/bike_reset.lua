-- The reset (key G or the reset control): a hop that rights the bicycle, clears the ground by
-- half a metre to a metre, lands on its wheels and rides on, wherever and however it is going.
local C, B = "@BikeCamera", "@BikeControl"
local function speed() return field.get(B, "BikeControl", "speed") end
local function grounded()
  return field.get("WheelFront_Collider", "WheelCollider", "isGrounded")
     and field.get("WheelBack_Collider", "WheelCollider", "isGrounded")
end
local function tilt(a) return math.abs((a + 180) % 360 - 180) end  -- degrees away from level

-- The Sandbox's ground height: the field at 0, the slope lane rising 6 degrees to its plateau.
local tan6, run = math.tan(math.rad(6)), 40 * math.cos(math.rad(6))
local function ground(x, z)
  if x > -24 and x < -16 and z > 20 and z < 20 + run + 60 then return math.min(z - 20, run) * tan6 end
  return 0
end
-- How far the lower wheel's tyre is off the ground.
local function clearance()
  local lowest = math.huge
  for _, path in ipairs({"Bike/AxleFront/WheelFront", "Bike/AxleBack/WheelBack"}) do
    local x, y, z = obj.position(path)
    lowest = math.min(lowest, y - 0.3 - ground(x, z))
  end
  return lowest
end

local cases = {
  {name = "at rest", setup = function() game.seconds(3) end},  -- long enough to fall asleep
  {name = "riding fast", setup = function()
    field.set(B, "BikeControl", "accelFwd", 1)
    game.run_until(function() return speed() > 60 end, 20)
  end},
  {name = "riding up the slope", setup = function()
    obj.set_position("Bike", -20, 0.05, 2)
    game.frames(10)
    field.set(B, "BikeControl", "accelFwd", 1)
    game.run_until(function() local _, _, z = obj.position("Bike"); return z > 35 end, 20)
  end},
  -- The bicycle holds itself level or upside down: over on its back is how it ends up tipped.
  -- (The crash flag keeps the bicycle's own righting off while it is turned over.)
  {name = "tipped over", setup = function()
    field.set(B, "BikeControl", "crash", true)
    game.frames(2)
    field.set("Bike", "Transform", "localRotation", {x = 0, y = 30, z = 180})
    obj.set_position("Bike", 0, 1.2, 0)
    game.frames(2)
    field.set(B, "BikeControl", "crash", false)
    game.seconds(2)
    local _, _, roll = obj.rotation("Bike")
    check(tilt(roll) > 170, "tipped over: on its back before the reset (roll " .. roll .. ")")
  end},
}

for _, c in ipairs(cases) do
  game.load_scene("Sandbox")
  game.frames(5)
  c.setup()
  local before = speed()
  local pedalling = field.get(B, "BikeControl", "accelFwd") > 0
  input.tap("G")
  local peak, landed = -math.huge, nil
  for frame = 1, 90 do
    game.frames(1)
    peak = math.max(peak, clearance())
    if not landed and frame > 5 and grounded() then landed = frame end
  end
  check(peak > 0.5 and peak < 1.0, c.name .. ": the hop clears the ground by 0.5 to 1 m (" .. peak .. ")")
  check(landed ~= nil, c.name .. ": lands on both wheels within 1.5 s")
  local pitch, yaw, roll = obj.rotation("Bike")
  local _, camYaw = obj.rotation(C)
  check(tilt(pitch) < 12 and tilt(roll) < 5, c.name .. ": upright (pitch " .. pitch .. ", roll " .. roll .. ")")
  check(tilt(yaw - camYaw) < 10, c.name .. ": heading where the camera looks (" .. yaw .. " vs " .. camYaw .. ")")

  -- Rides on: pedalling where it was, from rest when it was still; never sunk into the road.
  field.set(B, "BikeControl", "accelFwd", 1)
  local sunk, onWheels = math.huge, 0
  for _ = 1, 120 do
    game.frames(1)
    sunk = math.min(sunk, clearance())
    if grounded() then onWheels = onWheels + 1 end
  end
  check(sunk > -0.15, c.name .. ": its wheels stay on the road (lowest " .. sunk .. ")")
  check(onWheels > 90, c.name .. ": riding on both wheels (" .. onWheels .. " of 120 frames)")
  if pedalling then
    check(speed() > before * 0.5, c.name .. ": keeps its speed (" .. before .. " -> " .. speed() .. ")")
  else
    check(speed() > 15, c.name .. ": rides away (" .. speed() .. ")")
  end
end
