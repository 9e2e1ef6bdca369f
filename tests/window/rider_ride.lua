-- A ride seen in the window, kept as rider_ride_NN_name.png in the working folder to be looked
-- at: pedalling from the side, a fast turn from behind, a jump off the kicker from the side.
-- In every shot the rider's red jersey shows near the middle of the picture.
local B = "@BikeControl"
local C = "@BikeCamera"
local function set(name, v) field.set(B, "BikeControl", name, v) end
local function speed() return field.get(B, "BikeControl", "speed") end
local n = 0
local function shot(name)
  n = n + 1
  local file = string.format("rider_ride_%02d_%s.png", n, name)
  check(screenshot(file), file .. " written")
  local red = 0
  for y = 120, 600, 4 do
    for x = 380, 900, 4 do
      local r, g, b = screenshot_pixel(x, y)
      if r > 110 and r > 2 * g and r > 2 * b then red = red + 1 end
    end
  end
  check(red > 25, name .. ": the rider's jersey is in the picture (" .. red .. " red samples)")
end
local function view(k)  -- 0 chase, 1 side, 2 front, 3 high
  while field.get(C, "BikeCamera", "Switch") ~= k do call(C, "BikeCamera", "CameraSwitch") end
  game.frames(40)
end

game.load_scene("Sandbox")
game.frames(20)
view(1)
shot("side_at_rest")
set("accelFwd", 1)
game.seconds(1.5)
shot("side_pedalling")
game.frames(6)
shot("side_pedalling_later")
view(0)
check(game.run_until(function() return speed() > 55 end, 15), "up to speed")
set("steerAmount", 1)
game.seconds(0.8)
shot("turning_right")
set("steerAmount", -1)
game.seconds(0.8)
shot("turning_left")
set("steerAmount", 0)

-- The kicker lane: a run-up straight at the ramp from a fresh start, then the air.
game.load_scene("Sandbox")
game.frames(10)
obj.set_position("Bike", 20, 0.3, -20)
game.frames(30)
set("accelFwd", 1)
view(1)
local flying = game.run_until(function() return not field.get(B, "BikeControl", "grounded") end, 20)
check(flying, "off the ramp")
check(game.run_until(function() return field.get("Bike/MainBody/BikerMan", "ProceduralRig", "airWeight") > 0.6 end, 1),
      "standing on the pedals in the air")
shot("side_jump")
game.seconds(2)
shot("side_landed")
