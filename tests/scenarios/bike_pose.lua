-- The frame step: lean, handlebar, inputs switched off, gear keys, crash pose.
local B = "@BikeControl"
local function f(name) return field.get(B, "BikeControl", name) end
local function set(name, v) field.set(B, "BikeControl", name, v) end

game.load_scene("Sandbox")
game.frames(30)

-- At rest the handlebar turns but the frame does not lean (the lean grows with speed).
set("steerAmount", 1)
game.seconds(1)
check(f("steer") > 0.99, "the steering input is taken up")
check(f("steer2") < -5, "the handlebar turns (" .. f("steer2") .. ")")
check(math.abs(f("MotorRotation")) < 0.5, "no lean at speed 0 (" .. f("MotorRotation") .. ")")
set("steerAmount", 0)

-- With the controls switched off every step clears the input, whatever the buttons wrote.
set("activeControl", false)
set("accelFwd", 1)
set("brake", true)
set("shift", true)
game.frames(2)
check(f("accel") == 0 and f("steer") == 0, "no throttle or steering")
check(f("brake") == false and f("shift") == false, "no brake or boost")
set("activeControl", true)
set("accelFwd", 0)
set("brake", false)
set("shift", false)

-- With the automatic box the page keys do nothing.
game.seconds(3)
local gear = f("currentGear")
input.tap("PageUp")
game.frames(2)
input.tap("PageDown")
game.frames(2)
check(f("currentGear") == gear, "page keys leave an automatic box alone")

-- Leaning into a turn at speed.
set("accelFwd", 1)
check(game.run_until(function() return f("speed") > 50 end, 15), "up to speed")
set("steerAmount", 1)
game.seconds(1)
check(f("MotorRotation") < -3, "it leans into the turn at speed (" .. f("MotorRotation") .. ")")
local _, _, roll = obj.rotation("Bike")
check(roll < 1 or roll > 359, "while the body itself stays at zero roll (" .. roll .. ")")
set("steerAmount", 0)

-- A crash: the frame snaps back and the wheelie is gone; the wheels' own colliders take over.
set("Wheelie", 20)
set("crash", true)
game.frames(2)
check(f("Wheelie") == 0, "a crash clears the wheelie")
check(field.get("Bike/WheelBack_Collider", "WheelCollider", "enabled") == false, "wheel colliders off")
check(field.get("Bike/AxleBack/WheelBack", "SphereCollider", "enabled") == true, "the wheel's solid collider on")
local rx, ry, rz = obj.rotation("Bike/MainBody")
local bx, by, bz = obj.rotation("Bike")
check(math.abs(rx - bx) < 0.01 and math.abs(rz - bz) < 0.01, "the frame sits straight on the body")
set("crash", false)
game.frames(2)
check(field.get("Bike/WheelBack_Collider", "WheelCollider", "enabled") == true, "wheel colliders back on")

-- Simple mode reads the keyboard axes: Up pedals, Space is the hand brake, Shift the boost,
-- and the centre of mass follows the throttle.
game.load_scene("Sandbox")
game.frames(30)
set("controlMode", 1)
input.key_down("Up")
game.seconds(2)
check(f("accel") > 0.99 and f("speed") > 10, "Up pedals (" .. f("speed") .. ")")
local centre = field.get(B, "BikeControl", "bikeSetting").shiftCentre
check(math.abs(centre.y - 0.1) < 1e-6, "pedalling moves the centre of mass to the accelerating one")
input.key_down("Space")
input.key_down("LeftShift")
game.frames(2)
check(f("brake") and f("shift"), "Space brakes, Shift boosts")
input.key_up("Space")
input.key_up("LeftShift")
input.key_up("Up")
input.key_down("Left")
game.seconds(0.5)
check(f("steer") < -0.5, "Left steers left (" .. f("steer") .. ")")
input.key_up("Left")
game.frames(2)
local c2 = field.get(B, "BikeControl", "bikeSetting").shiftCentre
check(math.abs(c2.y - 0.5) < 1e-6, "off the throttle the braking centre of mass applies")
