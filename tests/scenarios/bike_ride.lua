-- Riding the Sandbox bicycle through its input fields, as the on-screen controls would.
local B = "@BikeControl"
local function f(name) return field.get(B, "BikeControl", name) end
local function set(name, v) field.set(B, "BikeControl", name, v) end
local function up_y()
  -- the body's up vector: rotate (0,1,0) by the world Euler angles (z, then x, then y)
  local x, _, z = obj.rotation("Bike")
  x, z = math.rad(x), math.rad(z)
  return math.cos(x) * math.cos(z)
end
local function fresh(x, z)
  game.load_scene("Sandbox")
  if x then obj.set_position("Bike", x, 0, z or 0) end
  game.frames(30)  -- settle on the suspension
end

-- Full pedal from rest on flat ground: off the line quickly, the automatic box climbing.
fresh()
check(f("controlMode") == 2, "the bicycle is in touch mode")
set("accelFwd", 1)
local t0, t40, maxRpm = game.time(), nil, 0
local gear, ups = f("currentGear"), {}
while game.time() - t0 < 6 do
  game.frames(1)
  maxRpm = math.max(maxRpm, f("motorRPM"))
  if not t40 and f("speed") > 40 then t40 = game.time() - t0 end
  local g = f("currentGear")
  if g > gear then ups[#ups + 1] = game.time() end
  gear = g
end
check(t40 and t40 < 5, "speed passes 40 within 5 s (" .. tostring(t40) .. ")")
check(maxRpm <= 5500, "motorRPM never above 5500 (" .. maxRpm .. ")")
check(#ups >= 3, "the gearbox climbs through the forward gears (" .. #ups .. " up-shifts)")
for i = 2, #ups do check(ups[i] - ups[i - 1] > 0.99, "at most one up-shift per second") end

-- Letting go: the coasting brake slows it.
local v0 = f("speed")
set("accelFwd", 0)
game.seconds(1.5)
check(f("speed") < v0 * 0.8, "letting go slows it (" .. v0 .. " -> " .. f("speed") .. ")")
check(field.get("Bike/WheelFront_Collider", "WheelCollider", "brakeTorque") == 3000, "coasting brake on the front")

-- Hand brake with pedal: the back wheel skids, the front keeps its brake torque.
set("accelFwd", 1)
game.seconds(2)
local frontBefore = field.get("Bike/WheelFront_Collider", "WheelCollider", "brakeTorque")
set("brake", true)
game.seconds(3)
check(f("slip") > 2, "hand brake with pedal: slip heads for 3 (" .. f("slip") .. ")")
check(field.get("Bike/WheelBack_Collider", "WheelCollider", "brakeTorque") == 8000, "back wheel braked")
check(field.get("Bike/WheelFront_Collider", "WheelCollider", "brakeTorque") == frontBefore, "front wheel untouched")
set("brake", false)
set("accelFwd", 0)

-- Stop, then back-pedal in gear 1: reverse, and it rolls backwards.
check(game.run_until(function() return f("speed") < 0.5 end, 20), "it comes to a stop")
game.seconds(1.2)
if f("currentGear") ~= 1 then
  -- walk the box down to first, as stopping does over time
  game.run_until(function() return f("currentGear") <= 1 end, 10)
end
set("accelBack", -1)
game.seconds(2)
check(f("currentGear") == 0, "back-pedalling at rest shifts to reverse")
check(f("Backward") == true, "the reverse latch is set")
local vz = field.get("Bike", "Rigidbody", "velocity").z
check(vz < -0.5, "it rolls backwards (" .. vz .. ")")
set("accelBack", 0)
