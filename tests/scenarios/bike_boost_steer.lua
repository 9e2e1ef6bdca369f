-- Boost, steering at every speed band, and the kicker.
local B = "@BikeControl"
local function f(name) return field.get(B, "BikeControl", name) end
local function set(name, v) field.set(B, "BikeControl", name, v) end
local function upright()
  local x, _, z = obj.rotation("Bike")
  return math.cos(math.rad(x)) * math.cos(math.rad(z))
end

game.load_scene("Sandbox")
game.frames(30)
set("accelFwd", 1)
check(game.run_until(function() return f("speed") > 30 and f("currentGear") >= 2 end, 10), "up to speed in gear 2+")

-- Boost: the wheelie rises, the reserve drains 20 per second.
set("shift", true)
local p0 = f("powerShift")
game.seconds(1)
local p1 = f("powerShift")
check(math.abs((p0 - p1) - 20) < 1.5, "boost drains 20 per second (" .. (p0 - p1) .. ")")
check(f("Wheelie") > 5, "the wheelie rises under boost (" .. f("Wheelie") .. ")")
check(f("shifting") == true, "boosting")
check(game.run_until(function() return f("powerShift") == 0 end, 5), "the reserve runs out")
game.frames(1)
check(f("shifmotor") == false and f("shifting") == false, "and the boost disarms")
set("shift", false)
game.seconds(1)
check(math.abs(f("powerShift") - 10) < 1.5, "it refills 10 per second (" .. f("powerShift") .. ")")
check(f("shifmotor") == false, "not armed at 10")
set("shift", true)
game.seconds(0.5)
check(f("shifting") == false, "holding the button does nothing while disarmed")
game.seconds(0.8)
check(f("shifmotor") == true and f("shifting") == true, "re-armed above 20, and boosting again")
set("shift", false)
check(game.run_until(function() return f("Wheelie") == 0 end, 3), "the wheelie comes down")

-- Full steer at each speed band never rolls the bicycle over.
for _, target in ipairs({10, 30, 50, 80}) do
  game.load_scene("Sandbox")
  game.frames(30)
  set("accelFwd", 1)
  game.run_until(function() return f("speed") >= target end, 15)
  set("accelFwd", target >= 80 and 1 or 0.6)
  set("steerAmount", 1)
  local worst = 1
  for _ = 1, 180 do
    game.frames(1)
    worst = math.min(worst, upright())
  end
  set("steerAmount", -1)
  for _ = 1, 120 do
    game.frames(1)
    worst = math.min(worst, upright())
  end
  check(worst > 0.8, "full steer near speed " .. target .. " stays upright (" .. worst .. ")")
  check(not f("crash"), "no crash")
end

-- Off the kicker both wheels leave the ground, and it lands upright.
game.load_scene("Sandbox")
obj.set_position("Bike", 20, 0, 0)
game.frames(30)
set("accelFwd", 1)
local airborne = false
for _ = 1, 600 do
  game.frames(1)
  local front = field.get("Bike/WheelFront_Collider", "WheelCollider", "isGrounded")
  local back = field.get("Bike/WheelBack_Collider", "WheelCollider", "isGrounded")
  if not front and not back and not f("grounded") then airborne = true end
  local _, _, z = obj.position("Bike")
  if z > 60 then break end
end
check(airborne, "both wheels leave the ground off the kicker")
set("accelFwd", 0)
game.seconds(2)
check(upright() > 0.9, "it lands upright (" .. upright() .. ")")
check(f("grounded"), "and rolls on")
