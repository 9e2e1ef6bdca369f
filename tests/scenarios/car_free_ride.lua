-- The arcade car in the free-ride park: it stands parked while the bicycle is ridden (W moves
-- only the bicycle), E at its door hands the keys and the camera to the car, the driven car
-- stays inside the boundary, on the ground and clear of the parked bicycle, and E again puts the
-- rider back on the bicycle beside the door.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

local function dist2(a, b)
  local ax, _, az = obj.position(a)
  local bx, _, bz = obj.position(b)
  return math.sqrt((ax - bx) ^ 2 + (az - bz) ^ 2)
end
local function hold(key, s)
  input.key_down(key)
  game.seconds(s)
  input.key_up(key)
  game.frames(2)
end
local function seat(name) return field.get("@CarSeat", "CarSeat", name) end

assert(ride.load(0), "the free ride loads")
check(ui.click("GameManager", "StartGame", 0), "START pressed")
game.frames(5)
local car = obj.with("CarMovement")[1]
local bike = ride.bike()
local camera = gm("bikeCamera")
check(obj.exists(car) and obj.exists(car .. "/Body") and #field.get(car, "CarMovement", "Wheels") == 4,
      "a car with a body and four wheels in the park")
check(not field.get(car, "CarMovement", "enabled"), "parked: the car hears no key")
check(obj.active(car .. "/DoorMark"), "a painted bay marks the door")

-- Riding the bicycle: W moves the bicycle only, and E away from the car does nothing.
local cx, cy, cz = obj.position(car)
local bx, by, bz = obj.position(bike)
hold("W", 1.5)
local nx, ny, nz = obj.position(bike)
check(ride.distance(bx, by, bz, nx, ny, nz) > 1, "W rides the bicycle")
local mx, my, mz = obj.position(car)
check(ride.distance(cx, cy, cz, mx, my, mz) < 1e-3 and field.get(car, "CarMovement", "MySpeed") == 0,
      "the parked car stays where it is")
input.tap("E")
game.frames(2)
check(not seat("driving") and not obj.active("CarHintText"), "E far from the car does nothing, no hint")

-- Up to the door: the hint, and E gets in.
local door = call("@CarSeat", "CarSeat", "DoorSpot")
obj.set_position(bike, door.x, door.y + 0.3, door.z)
field.set(bike, "Rigidbody", "velocity", {0, 0, 0})
game.run_until(function() return call("@CarSeat", "CarSeat", "CanGetIn") end, 3)
game.frames(2)
check(obj.active("CarHintText") and ui.text("CarHintText") == "PRESS E TO DRIVE", "the hint at the door")
input.tap("E")
game.frames(2)
check(seat("driving"), "E at the door: driving the car")
check(not obj.active(car .. "/DoorMark"), "no bay while driving")
check(field.get(camera, "BikeCamera", "target") == car, "the camera follows the car")
check(not field.get(bike, "BikeControl", "activeControl"), "the bicycle takes no input")
check(ui.text("CarHintText") == "W S A D DRIVE  -  E GET OUT", "the hint says how to get out")
local px, py, pz = obj.position(bike)
local sx, sy, sz = obj.position(car)
hold("W", 1)
local ex, ey, ez = obj.position(car)
check(ride.distance(sx, sy, sz, ex, ey, ez) > 3, "W drives the car")
check(field.get(car, "CarMovement", "MySpeed") == 0, "releasing W stops it")
local times = 0
for _, l in ipairs(log.lines("info")) do if l == "Times" then times = times + 1 end end
check(times == 1, "\"Times\" logged once: " .. times)
local qx, qy, qz = obj.position(bike)
check(ride.distance(px, py, pz, qx, qy, qz) < 0.05, "the parked bicycle stayed put")

-- The boundary: head the car at the edge of the world and keep W down.
local hi = seat("worldMax")
obj.set_position(car, hi.x - 3, ey, ez)
field.set(car, "Transform", "localRotation", {0, 90, 0})
hold("W", 2)
local fx, fy, fz = obj.position(car)
check(fx <= hi.x + 1e-3, string.format("the car stops at the boundary (%.2f <= %.2f)", fx, hi.x))
check(field.get(car, "CarMovement", "MySpeed") > 0, "held there, pushing on")

-- Straight at the parked bicycle: it stops short and the bicycle is not pushed.
obj.set_position(car, px + 8, qy, pz)
field.set(car, "Transform", "localRotation", {0, 270, 0})
hold("W", 2)
check(dist2(car, bike) >= seat("clearance") - 0.5, string.format("it stops short of the bicycle (%.2f m)", dist2(car, bike)))
local rx, ry, rz = obj.position(bike)
check(ride.distance(px, py, pz, rx, ry, rz) < 0.05, "the bicycle was not pushed")

-- A trunk and the pond hold the car back before its nose is in them.
local function headAt(tx, tz, from)
  local dx, dz = tx - from[1], tz - from[2]
  obj.set_position(car, from[1], from[3], from[2])
  field.set(car, "Transform", "localRotation", {0, math.deg(math.atan(dx, dz)), 0})
  game.frames(1)
end
local tree, best = nil, math.huge
for _, name in ipairs(obj.children("Freewheel Park/Props")) do
  if name:match("^tree") then
    local x, _, z = obj.bounds("Freewheel Park/Props/" .. name)
    local d = ride.distance(x, 0, z, -64, 0, 65)
    if d < best then tree, best = "Freewheel Park/Props/" .. name, d end
  end
end
local tx, ty, tz = obj.bounds(tree)
headAt(tx, tz, {tx + 8, tz, ty - 1.2})
hold("W", 2)
check(dist2(car, tree) > field.get("@CarSeat", "CarSeat", "halfLength") - 0.3 and dist2(car, tree) < 3,
      string.format("held at the trunk, nose first (%.2f m)", dist2(car, tree)))
local water = obj.tagged("Water")[1]
local wx, wy, wz, wsx, wsy, wsz = obj.bounds(water)
headAt(wx, wz, {wx + wsx / 2 + 8, wz, wy + wsy / 2})
hold("W", 2)
local kx, ky, kz = obj.position(car)
check(kx > wx + wsx / 2 and ky > wy - wsy, string.format("held at the water's edge (x %.2f, edge %.2f)", kx, wx + wsx / 2))

-- Out again: the rider stands with the bicycle at the door; W rides the bicycle, not the car.
obj.set_position(car, sx, sy, sz)
game.frames(2)
input.tap("E")
game.frames(3)
check(not seat("driving") and not field.get(car, "CarMovement", "enabled"), "E again: out of the car")
check(field.get(camera, "BikeCamera", "target") == bike, "the camera is back on the bicycle")
check(obj.active(car .. "/DoorMark"), "the bay is back")
check(field.get(bike, "BikeControl", "activeControl"), "the bicycle takes input again")
check(dist2(bike, "@CarSeat") < 3, string.format("the bicycle beside the car (%.2f m)", dist2(bike, "@CarSeat")))
game.seconds(1)
local gx, gy, gz = obj.position(car)
local hx, hy, hz = obj.position(bike)
hold("W", 1.5)
local ix, iy, iz = obj.position(bike)
local jx, jy, jz = obj.position(car)
check(ride.distance(hx, hy, hz, ix, iy, iz) > 1, "W rides the bicycle again")
check(ride.distance(gx, gy, gz, jx, jy, jz) < 1e-3, "the car stays parked")
