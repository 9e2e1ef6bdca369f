-- The autopilot rides the Sandbox's test line through the bicycle's inputs alone: it keeps to the
-- line through every bend, turns round when set down facing away, and gets round a wall it was
-- put against.
local A = "Autopilot"
local function near(x, z, r)
  local bx, _, bz = obj.position("Bike")
  return (bx - x) ^ 2 + (bz - z) ^ 2 < r * r
end
local function start(x, z, yaw)
  game.load_scene("Sandbox")
  if x then
    obj.set_position("Bike", x, 0, z)
    field.set("Bike", "Transform", "localRotation", {x = 0, y = yaw, z = 0})
  end
  game.frames(10)
  check(field.get("Bike", A, "enabled") == false, "the autopilot is off on a fresh bicycle")
  field.set("Bike", A, "enabled", true)
end

-- The whole line: it passes within 2.5 m of every control point (each lies on the curve), in order.
start()
local points = {{0, 80}, {15, 130}, {40, 160}, {70, 150}, {80, 110}, {60, 70}, {60, 20}, {70, 2}, {85, 10}, {90, 60}}
local t0, k, teleports = game.time(), 1, 0
local lx, _, lz = obj.position("Bike")
local done = game.run_until(function()
  local x, _, z = obj.position("Bike")
  if (x - lx) ^ 2 + (z - lz) ^ 2 > 1 then teleports = teleports + 1 end  -- more than 1 m in a frame
  lx, lz = x, z
  if k <= #points and near(points[k][1], points[k][2], 2.5) then k = k + 1 end
  return k > #points and z > 190
end, 90)
check(done, "it rides the test line to its end (" .. (k - 1) .. " of " .. #points .. " points passed)")
check(game.time() - t0 < 60, "in under a minute (" .. (game.time() - t0) .. " s)")
check(teleports == 0, "the bicycle was only ridden, never moved")
check(field.get("Bike", A, "recoveries") == 0, "a clear line needs no backing off")
local bx = obj.position("Bike")
check(math.abs(bx - 90) < 2.5, "it runs out along the last straight (x " .. bx .. ")")

-- Set down facing away from the line: it turns round and rides on.
start(0, 20, 180)
check(game.run_until(function() return near(0, 80, 2.5) end, 20), "facing away, it turns round onto the line")

-- Against a wall between it and the line: it backs off, goes round and reaches the line.
start(-26.5, 90, 90)
check(game.run_until(function() return near(0, 80, 4) or near(15, 130, 4) or near(40, 160, 4) end, 40),
      "pinned against the plateau's side, it gets round to the line")
check(field.get("Bike", A, "recoveries") >= 1, "by backing off (" .. field.get("Bike", A, "recoveries") .. " times)")

-- Switched off, it lets go of every control.
field.set("Bike", A, "enabled", false)
game.frames(2)
check(field.get("Bike", "BikeControl", "accelFwd") == 0 and field.get("Bike", "BikeControl", "steerAmount") == 0,
      "switched off, it leaves the pedal and the bars alone")
