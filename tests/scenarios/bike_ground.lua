-- The bicycle and the ground: it rests still, lands on top from any height or speed, and a long
-- ride over and around the slope never finds it inside the slope's block.
local B = "@BikeControl"
local function velocity() return field.get("Bike", "Rigidbody", "velocity") end
local function length(v) return math.sqrt(v.x ^ 2 + v.y ^ 2 + v.z ^ 2) end
local function grounded()
  return field.get("WheelFront_Collider", "WheelCollider", "isGrounded")
     and field.get("WheelBack_Collider", "WheelCollider", "isGrounded")
end

-- Parked: the body reads as still, not as the suspension's next push.
game.load_scene("Sandbox")
game.seconds(2)
local rest = length(velocity())
local _, restY = obj.position("Bike")
check(rest < 0.01, "a parked bicycle's velocity reads under 0.01 m/s (" .. rest .. ")")
check(field.get(B, "BikeControl", "speed") < 0.03, "and its speed under 0.03 (" .. field.get(B, "BikeControl", "speed") .. ")")
game.seconds(3)
check(length(velocity()) < 0.01, "and still does seconds later (" .. length(velocity()) .. ")")

-- Drops and throws at the ground: each ends resting on its wheels on top of it.
for _, c in ipairs({
  {name = "a 20 m drop", height = 20, vy = 0},
  {name = "a 100 m drop", height = 100, vy = 0},
  {name = "thrown down at 60 m/s", height = 3, vy = -60},
  {name = "thrown down at 150 m/s", height = 3, vy = -150},
  {name = "thrown down at 300 m/s", height = 3, vy = -300},
}) do
  game.load_scene("Sandbox")
  game.frames(5)
  obj.set_position("Bike", 0, c.height, 10)
  field.set("Bike", "Rigidbody", "velocity", {x = 0, y = c.vy, z = c.vz or 0})
  local lowest = math.huge
  for _ = 1, 300 do
    game.frames(1)
    local _, y = obj.position("Bike")
    lowest = math.min(lowest, y)
  end
  local _, y = obj.position("Bike")
  check(math.abs(y - restY) < 0.02, c.name .. ": rests on top of the ground (y " .. y .. ")")
  check(grounded(), c.name .. ": on both wheels")
  check(length(velocity()) < 0.05, c.name .. ": and still (" .. length(velocity()) .. " m/s)")
  -- The frame sits 0.5 m above the wheels' bottom: it may touch the ground, never go into it.
  check(lowest > -0.55, c.name .. ": never sank into the ground (lowest " .. lowest .. ")")
end

-- Thrown down and forward: it lands on top and rides out of it.
game.load_scene("Sandbox")
game.frames(5)
obj.set_position("Bike", 0, 3, 10)
field.set("Bike", "Rigidbody", "velocity", {x = 0, y = -300, z = 100})
local lowest = math.huge
for _ = 1, 120 do
  game.frames(1)
  local _, y = obj.position("Bike")
  lowest = math.min(lowest, y)
end
local _, _, z = obj.position("Bike")
check(lowest > -0.55, "thrown down and forward at 300 m/s: never sank into the ground (lowest " .. lowest .. ")")
check(z > 60, "and kept going (" .. z .. " m)")

-- A long ride on and around the slope lane: up the slope, off its sides and its end, into its
-- sides from the field beside it. Wherever the bicycle is over the slope or the plateau, it is
-- on top of them.
local tan6 = math.tan(math.rad(6))
local run, rise = 40 * math.cos(math.rad(6)), 40 * math.sin(math.rad(6))
local function surface(x, z)
  -- well inside the blocks' edges, where the whole bicycle is over them
  if x < -23.4 or x > -16.6 or z < 20.6 or z > 20 + run + 59.4 then return nil end
  return z < 20 + run and (z - 20) * tan6 or rise
end
local frames, over, below, worst = 0, 0, 0, 0
local function sample()
  game.frames(1)
  frames = frames + 1
  local x, y, z = obj.position("Bike")
  local top = surface(x, z)
  if top then
    over = over + 1
    if y < top - 0.35 then below = below + 1 end
    worst = math.max(worst, top - y)
  end
end
local function start(x, z)
  game.load_scene("Sandbox")
  obj.set_position("Bike", x, 0.05, z or 5)
  field.set(B, "BikeControl", "accelFwd", 1)
end

-- Into the slope's sides from the field beside it, where the slope is taller than the rider.
for _, c in ipairs({{x = -13, z = 25, steer = -0.3}, {x = -13, z = 35, steer = -0.5}, {x = -27, z = 30, steer = 0.3},
                    {x = -13, z = 45, steer = -1}, {x = -12, z = 30, steer = -0.15}}) do
  start(c.x, c.z)
  for _ = 1, 90 do sample() end
  field.set(B, "BikeControl", "steerAmount", c.steer)
  for _ = 1, 150 do sample() end
end

-- Then a minute of weaving up the slope and off it, back to its foot whenever it wanders off.
local steering = {0, 0, 0, 0.08, 0, -0.08, 0, 0, -0.05, 0, 0.12, 0, 0, -0.12, 0, 0.04}
local restarts = {-20, -17, -23, -19, -21}
start(-20)
for second = 1, 60 do
  field.set(B, "BikeControl", "steerAmount", steering[second % #steering + 1])
  for _ = 1, 60 do sample() end
  -- Back to the foot of the slope once it has wandered off.
  local x, _, z = obj.position("Bike")
  if x < -30 or x > -10 or z < -5 or z > 150 then start(restarts[second % #restarts + 1]) end
end
check(over > 300, "the ride spent more than 5 s over the slope (" .. over .. " of " .. frames .. " frames)")
check(below == 0, "never inside the slope's block (" .. below .. " frames, deepest " .. worst .. " m below its top)")
