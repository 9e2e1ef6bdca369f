-- Tyre marks on the Sandbox: a hand-brake skid leaves a trail, wheels in the air leave none.
local B = "@BikeControl"
local function set(name, v) field.set(B, "BikeControl", name, v) end
local function marks(name) return field.get("Skidmarks", "Skidmarks", name) end

game.load_scene("Sandbox")
game.frames(2)
check(marks("skidmake") == true, "the wheels got their mark samplers on the first late step")
check(obj.count("WheelSkidmarks") == 2, "one per wheel collider")
check(marks("numMarks") == 0, "no marks standing still")

-- Ride straight: no sideways slip, no marks.
set("accelFwd", 1)
game.seconds(4)
check(marks("numMarks") == 0, "riding straight leaves no marks")

-- Throw it into a turn with the hand brake held: the back wheel slides sideways.
set("brake", true)
set("steerAmount", 1)
game.seconds(1.5)
local n = marks("numMarks")
check(n > 0, "a sliding turn leaves marks (" .. n .. ")")
set("brake", false)
set("steerAmount", 0)
game.seconds(3)
check(field.get("Bike/WheelBack_Collider", "WheelSkidmarks", "lastSkidmark") == -1, "the trail breaks when the slide stops")
check(marks("numMarks") >= n, "marks only grow")

-- The ride scene lays marks the same way: a hand-brake slide in free ride.
prefs.set_int("Mode", 0)
game.load_scene("GamePlay")
ui.click("GameManager", "StartGame", 0)
set("accelFwd", 1)
game.seconds(3)
set("brake", true)
set("steerAmount", -1)
game.seconds(2.5)
check(marks("numMarks") > 0, "a sliding turn in the ride leaves marks")
