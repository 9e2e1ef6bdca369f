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

-- Distance from the bicycle's frame to the nearest wall (negative: outside), and its height.
-- The frame, not the bicycle's origin: that lies under it, and pitched up against a wall it
-- swings forward past the body's box.
local function margin()
  local x, y, z = obj.position("Bike/MainBody/Frame")
  return math.min(x - wall.minX, wall.maxX - x, z - wall.minZ, wall.maxZ - z), y
end

local function floorLines()
  local n = 0
  for _, line in ipairs(log.lines("info")) do
    if line:find("fell below the world's floor", 1, true) then n = n + 1 end
  end
  return n
end

-- Rides `seconds` at full pedal; the smallest margin to a wall and the lowest height seen.
local function ride(seconds)
  field.set(B, "BikeControl", "accelFwd", 1)
  local least, lowest = math.huge, math.huge
  local t0 = game.time()
  while game.time() - t0 < seconds do
    game.frames(1)
    local m, y = margin()
    least, lowest = math.min(least, m), math.min(lowest, y)
  end
  field.set(B, "BikeControl", "accelFwd", 0)
  return least, lowest
end

load()
check(wall.maxZ > 590 and wall.minZ < -90 and wall.maxX > 240 and wall.minX < -240,
      "the walls ring the whole course and its field")

-- Full pedal straight down the course for a minute: it meets the far wall and never leaves.
do
  local least, lowest = ride(60)
  check(least < 2, "the ride reaches the far wall (" .. least .. " m from it at the closest)")
  check(least > 0, "and never passes a wall (" .. least .. " m)")
  check(lowest > floorY, "nor sinks under the floor (lowest " .. lowest .. " m)")
  check(field.get(F, "WorldFloor", "respawns") == 0 and floorLines() == 0, "so it is never put back")
end

-- Into each wall at speed, head-on and at a slant: stopped at it, on the inside.
for _, c in ipairs({
  {"far wall head-on", 0, 560, 0},
  {"near wall head-on", 0, -60, 180},
  {"right wall at 45 degrees", 215, 300, 45},
  {"left wall glancing at 20 degrees", -225, 200, 290},
}) do
  local name, x, z, heading = c[1], c[2], c[3], c[4]
  load()
  call(F, "WorldFloor", "SetRespawnPoint", {x = x, y = 0, z = z}, heading)
  call(F, "WorldFloor", "Respawn", "Bike")
  game.frames(2)
  local h = math.rad(heading)
  field.set("Bike", "Rigidbody", "velocity", {x = 38 * math.sin(h), y = 0, z = 38 * math.cos(h)})
  local least, lowest = ride(8)
  check(least < 1.5, name .. ": it reaches the wall (" .. least .. " m)")
  check(least > 0 and lowest > floorY, name .. ": it stays inside (" .. least .. " m, lowest " .. lowest .. " m)")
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

-- A fall under the ground with the pedal held spins the back wheel up in the air; it lands at
-- the respawn point the ride controller gave, turned its way, with its wheel stopped.
call(F, "WorldFloor", "SetRespawnPoint", {x = 20, y = 0, z = 100}, 90)
obj.set_position("Bike", -100, -3, 200)
field.set(B, "BikeControl", "accelFwd", 1)
local rpm = 0
check(game.run_until(function()
  if field.get(F, "WorldFloor", "respawns") == 2 then return true end
  rpm = field.get("Bike/WheelBack_Collider", "WheelCollider", "rpm")
  return false
end, 5), "the second fall is put back too")
field.set(B, "BikeControl", "accelFwd", 0)
check(rpm > 500, "the back wheel spun up while falling (" .. rpm .. " rpm)")
local after = field.get("Bike/WheelBack_Collider", "WheelCollider", "rpm")
check(math.abs(after) < 50, "and is stopped when put back (" .. after .. " rpm)")
x, y, z = obj.position("Bike")
_, heading = obj.rotation("Bike")
check(math.abs(x - 20) < 0.05 and math.abs(z - 100) < 0.05 and math.abs(heading - 90) < 1,
      "at the given point and heading (" .. x .. ", " .. z .. ", " .. heading .. ")")
game.seconds(1)
check(floorLines() == 2, "one more line (" .. floorLines() .. ")")

-- A respawn point under the floor itself is said once and moves nothing.
call(F, "WorldFloor", "SetRespawnPoint", {x = 0, y = floorY - 5, z = 0}, 0)
game.seconds(1)
local warned = 0
for _, line in ipairs(log.lines("warning")) do
  if line:find("respawn point is under", 1, true) then warned = warned + 1 end
end
check(warned == 1 and field.get(F, "WorldFloor", "respawns") == 2, "a respawn point under the floor is one warning")
