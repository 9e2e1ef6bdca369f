-- The Sandbox's edge: a wall behind the fence that the bicycle cannot pass at any speed, and a
-- floor under the world that puts whatever falls below it back at the respawn point.
local B = "@BikeControl"
local F = "@WorldFloor"
local wall, floorY = {}, nil

local function load()
  game.load_scene("Sandbox")
  -- The walls' inner faces, from their colliders (each side's local +z points out of the field).
  local function face(side)
    local c = field.get(side, "BoxCollider", "center")
    local s = field.get(side, "BoxCollider", "size")
    local x, _, z = obj.position(side)
    return x, z, c.z - s.z / 2
  end
  local x, z, inset = face("BoundaryFar")
  wall.maxZ = z + inset
  x, z, inset = face("BoundaryNear")
  wall.minZ = z - inset
  x, z, inset = face("BoundaryRight")
  wall.maxX = x + inset
  x, z, inset = face("BoundaryLeft")
  wall.minX = x - inset
  floorY = field.get(F, "WorldFloor", "floorHeight")
  game.frames(30)
end

-- Distance from the middle of the bicycle's body box to the nearest wall (negative: outside),
-- and its height. The box sits 0.75 m up the body's own up axis, which runs through the middle
-- between the wheels' mounts 0.3 m up: the bicycle's origin lies under the box, and pitched up
-- against a wall it swings past it.
local function margin()
  local ox, oy, oz = obj.position("Bike")
  local fx, fy, fz = obj.position("Bike/WheelFront_Collider")
  local bx, by, bz = obj.position("Bike/WheelBack_Collider")
  local k = 0.75 / 0.3
  local x = ox + ((fx + bx) / 2 - ox) * k
  local y = oy + ((fy + by) / 2 - oy) * k
  local z = oz + ((fz + bz) / 2 - oz) * k
  return math.min(x - wall.minX, wall.maxX - x, z - wall.minZ, wall.maxZ - z), y
end

local function floorLines()
  local n = 0
  for _, line in ipairs(log.lines("info")) do
    if line:find("fell below the world's floor", 1, true) then n = n + 1 end
  end
  return n
end

-- Rides `seconds` at full pedal: the smallest margin to a wall, the lowest height, the top speed
-- on the way to the wall and the margin at the end.
local function ride(seconds)
  field.set(B, "BikeControl", "accelFwd", 1)
  local least, lowest, top = math.huge, math.huge, 0
  local t0 = game.time()
  while game.time() - t0 < seconds do
    game.frames(1)
    local m, y = margin()
    if least > 2 then top = math.max(top, field.get(B, "BikeControl", "speed")) end
    least, lowest = math.min(least, m), math.min(lowest, y)
  end
  field.set(B, "BikeControl", "accelFwd", 0)
  return least, lowest, top, margin()
end

load()
check(wall.maxZ > 590 and wall.minZ < -90 and wall.maxX > 240 and wall.minX < -240,
      "the walls ring the whole course and its field")

-- Into each wall at speed after a run-up of about 180 m or more, head-on and at a slant; the first
-- is the course's own straight, ridden for a minute. The bicycle is stopped at the wall, on the inside,
-- and never falls to the floor.
for _, c in ipairs({
  {"down the straight into the far wall", 0, 0, 0, 60},
  {"back into the near wall", 0, 80, 180, 18},
  {"into the right wall at 45 degrees", 100, 100, 45, 18},
  {"into the left wall glancing at 20 degrees", -50, 100, 290, 18},
}) do
  local name, x, z, heading, seconds = c[1], c[2], c[3], c[4], c[5]
  load()
  call(F, "WorldFloor", "SetRespawnPoint", {x = x, y = 0, z = z}, heading)
  call(F, "WorldFloor", "Respawn", "Bike")
  game.frames(30)
  local least, lowest, top, last = ride(seconds)
  check(top > 65, name .. ": at speed (" .. top .. ")")
  check(least < 1.5, name .. ": it reaches the wall (" .. least .. " m from it at the closest)")
  -- Tumbling against the wall the box may dig in a little (the wall is 3 m thick); it never
  -- gets through, and it ends inside.
  check(least > -0.5 and last > 0 and lowest > floorY,
        name .. ": it stays inside (" .. least .. " m at the closest, " .. last .. " m at the end, lowest " .. lowest .. " m)")
  check(field.get(F, "WorldFloor", "respawns") == 1 and floorLines() == 0, name .. ": never put back (but for the start)")
end

-- Under the floor: back at the start, facing down the course, still, with one line in the log.
load()
field.set("Bike", "Rigidbody", "velocity", {x = 5, y = -30, z = 20})
field.set("Bike", "Rigidbody", "angularVelocity", {x = 2, y = 1, z = 0})
obj.set_position("Bike", 100, floorY - 40, 300)
game.frames(1)
local x, y, z = obj.position("Bike")
local _, heading = obj.rotation("Bike")
check(math.abs(x) < 0.05 and math.abs(y) < 0.1 and math.abs(z) < 0.05, "back at the start (" .. x .. ", " .. y .. ", " .. z .. ")")
check(math.min(heading, 360 - heading) < 1, "facing down the course (" .. heading .. ")")
local v = field.get("Bike", "Rigidbody", "velocity")
local w = field.get("Bike", "Rigidbody", "angularVelocity")
check(math.abs(v.x) + math.abs(v.y) + math.abs(v.z) < 1 and math.abs(w.x) + math.abs(w.y) + math.abs(w.z) < 0.5,
      "its fall's speed and spin are gone (" .. v.x .. ", " .. v.y .. ", " .. v.z .. ")")
game.seconds(3)
check(floorLines() == 1 and field.get(F, "WorldFloor", "respawns") == 1, "one line for one fall (" .. floorLines() .. ")")
x, y, z = obj.position("Bike")
check(math.abs(x) < 0.1 and y > -0.1 and math.abs(z) < 0.5, "and it stays put on the road")

-- Put outside the field over nothing, it falls to the floor and comes back the same way.
obj.set_position("Bike", wall.maxX + 80, 1, 300)
check(game.run_until(function() return field.get(F, "WorldFloor", "respawns") == 2 end, 5),
      "put outside the field, it falls to the floor and is put back")
x, y, z = obj.position("Bike")
check(math.abs(x) < 0.1 and math.abs(z) < 0.1 and floorLines() == 2, "at the start, with one more line")

-- A bicycle riding fast goes off the field with its wheels turning; it lands at the respawn
-- point the ride controller gave, turned its way, with its wheels stopped.
field.set(B, "BikeControl", "accelFwd", 1)
game.frames(1)  -- the speed read before the first step after the fall is the fall's
check(game.run_until(function() return field.get(B, "BikeControl", "speed") > 50 end, 10), "up to speed again")
call(F, "WorldFloor", "SetRespawnPoint", {x = 20, y = 0, z = 100}, 90)
local rpm = field.get("Bike/WheelBack_Collider", "WheelCollider", "rpm")
obj.set_position("Bike", wall.minX - 80, 1, 200)
check(game.run_until(function() return field.get(F, "WorldFloor", "respawns") == 3 end, 5),
      "the third fall is put back too")
field.set(B, "BikeControl", "accelFwd", 0)
check(rpm > 500, "the back wheel was turning when it left (" .. rpm .. " rpm)")
local after = field.get("Bike/WheelBack_Collider", "WheelCollider", "rpm")
check(math.abs(after) < 50, "and is stopped when put back (" .. after .. " rpm)")
x, y, z = obj.position("Bike")
_, heading = obj.rotation("Bike")
check(math.abs(x - 20) < 0.05 and math.abs(z - 100) < 0.05 and math.abs(heading - 90) < 1,
      "at the given point and heading (" .. x .. ", " .. z .. ", " .. heading .. ")")
game.seconds(1)
check(floorLines() == 3, "one more line (" .. floorLines() .. ")")

-- A respawn point under the floor itself is said once and moves nothing.
call(F, "WorldFloor", "SetRespawnPoint", {x = 0, y = floorY - 5, z = 0}, 0)
game.seconds(1)
local warned = 0
for _, line in ipairs(log.lines("warning")) do
  if line:find("respawn point is under", 1, true) then warned = warned + 1 end
end
check(warned == 1 and field.get(F, "WorldFloor", "respawns") == 3, "a respawn point under the floor is one warning")
