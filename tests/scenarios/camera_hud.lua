-- The chase camera and the riding HUD on the Sandbox course.
local C, B = "@BikeCamera", "@BikeControl"
local function cam(name) return field.get(C, "BikeCamera", name) end
local function bike(name) return field.get(B, "BikeControl", name) end
local function fov() return field.get(C, "Camera", "fieldOfView") end

prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")  -- the walkthrough flag off, as after a first ride
game.load_scene("Sandbox")
game.frames(30)
check(cam("target") ~= nil, "the camera follows the bicycle")
check(math.abs(fov() - (60 + bike("speed") / 10)) < 1e-3 and fov() < 60.1, "field of view 60 at rest")
check(ui.text("SpeedText") == "0", "speed 0")
check(ui.text("GearText") == "N", "automatic box at rest shows N")
local c = field.get("GearText", "Text", "color")
check(c.r == 1 and c.g == 1 and c.b == 1, "in white")

-- The pedal control writes the bicycle's input through the camera.
check(ui.press("BikeCamera", "BikeAccelForward", 1), "the pedal takes a finger")
game.frames(2)
check(bike("accelFwd") == 1, "pedal pressed")
check(game.run_until(function() return bike("speed") > 30 end, 10), "riding")
game.frames(1)
check(ui.text("SpeedText") == tostring(math.floor(bike("speed"))), "speed shown truncated")
check(ui.text("GearText") == tostring(bike("currentGear")), "the gear number while moving")
c = field.get("GearText", "Text", "color")
check(c.r == 0 and c.g == 1 and c.b == 0, "in green")
check(math.abs(fov() - math.min(100, 60 + bike("speed") / 10)) < 1e-3, "field of view widens with speed")
local expected = math.max(-180, math.min(90, bike("motorRPM") / 20 - 175))
check(math.abs(cam("thisAngle") - expected) < 1e-3, "needle follows the revs")
local bar = field.get("BoostBar", "Transform", "localScale")
check(math.abs(bar.x - bike("powerShift") / 100) < 1e-4, "boost bar shows the reserve")
field.set(C, "BikeCamera", "targetFov", 99)
game.frames(1)
check(fov() == 100, "field of view stops at 100")
field.set(C, "BikeCamera", "targetFov", 60)
check(ui.release("BikeCamera", "BikeAccelForward"), "the pedal lets go")
game.frames(1)
check(bike("accelFwd") == 0, "pedal released")

-- The chase view sits behind and above, looking at the rider.
local bx, by, bz = obj.position("Bike")
local cx, cy, cz = obj.position(C)
local dist = math.sqrt((cx - bx) ^ 2 + (cy - by - 1) ^ 2 + (cz - bz) ^ 2)
check(math.abs(dist - 5) < 0.01, "5 m from the look-at point (" .. dist .. ")")
check(cy > by + 1, "above it")
local px = obj.rotation(C)
check(math.abs(px - 20) < 0.01, "pitched down 20 degrees")

-- Views: chase, the bicycle's three fixed views, chase again; with none the chase view stays.
for i = 1, 4 do
  call(C, "BikeCamera", "CameraSwitch")
  check(cam("Switch") == i % 4, "view " .. (i % 4))
end
field.set(C, "BikeCamera", "cameraSwitchView", {})
call(C, "BikeCamera", "CameraSwitch")
check(cam("Switch") == 0, "no fixed views: chase stays")
input.tap("C")
game.frames(2)
check(cam("Switch") == 0, "and the C key too")

-- Reset: once per two seconds.
call(C, "BikeCamera", "RestBike")
check(cam("restTime") == 2, "reset starts its cool-down")
game.frames(1)
local left = cam("restTime")
call(C, "BikeCamera", "RestBike")
check(cam("restTime") == left, "a second reset within 2 s is refused")
game.seconds(2.1)
check(cam("restTime") == 0, "the cool-down runs out")

-- Crash view: the camera stays put and turns to the rider.
field.set(B, "BikeControl", "crash", true)
game.frames(1)
local x1, y1, z1 = obj.position(C)
game.frames(20)
local x2, y2, z2 = obj.position(C)
check(x1 == x2 and y1 == y2 and z1 == z2, "the crash view stays where it is")
check(ui.text("SpeedText") == tostring(math.floor(bike("speed"))), "the HUD keeps updating")
field.set(B, "BikeControl", "crash", false)

-- Without a target nothing happens.
field.set(C, "BikeCamera", "target", nil)
local shown = ui.text("SpeedText")
ui.press("BikeCamera", "BikeAccelForward", 1)
game.seconds(2)
check(ui.text("SpeedText") == shown, "no HUD refresh without a target")
ui.release("BikeCamera", "BikeAccelForward")

-- During the walkthrough the controls change nothing on the bicycle.
prefs.set_int("TutorialShowed", 0)
game.load_scene("menu")
check(field.static("MainMenu", "isTutorial") == true, "walkthrough on")
game.load_scene("Sandbox")
-- the test course has no walkthrough and lowers the flag: raised again as a guided ride has it
field.set_static("MainMenu", "isTutorial", true)
ui.press("BikeCamera", "BikeAccelForward", 1)
ui.press("BikeCamera", "BikeSteer", -1)
game.frames(5)
check(bike("accelFwd") == 0 and bike("steerAmount") == 0, "the input bridge is shut in the walkthrough")

-- The gear indicator with a manual box, at rest: neutral shows N whatever the gear holds,
-- reverse a red R, a forward gear its green number.
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
game.load_scene("Sandbox")
game.frames(10)
field.set(B, "BikeControl", "bikeSetting", {automaticGear = false})
local rows = {
  {gear = 3, neutral = true, text = "N", colour = {1, 1, 1}},
  {gear = 0, neutral = false, text = "R", colour = {1, 0, 0}},
  {gear = 2, neutral = false, text = "2", colour = {0, 1, 0}},
}
for _, r in ipairs(rows) do
  field.set(B, "BikeControl", "currentGear", r.gear)
  field.set(B, "BikeControl", "NeutralGear", r.neutral)
  game.frames(1)
  local col = field.get("GearText", "Text", "color")
  check(ui.text("GearText") == r.text, "manual gear " .. r.gear .. " shows " .. r.text)
  check(col.r == r.colour[1] and col.g == r.colour[2] and col.b == r.colour[3], "in its colour")
end

-- Keys press the same on-screen controls a finger does.
input.key_down("Up")
game.frames(3)
check(bike("accelFwd") == 1, "Up holds the pedal control")
input.key_down("A")
game.frames(3)
check(bike("steerAmount") == -1, "A holds the left control")
input.key_up("A")
input.key_down("Right")
game.frames(3)
check(bike("steerAmount") == 1, "Right holds the right control")
input.key_up("Right")
input.key_up("Up")
input.key_down("Space")
game.frames(3)
check(bike("accelFwd") == 0 and bike("steerAmount") == 0 and bike("brake") == true, "let go, and Space brakes")
input.key_up("Space")
game.frames(3)
check(bike("brake") == false, "and lets go")
