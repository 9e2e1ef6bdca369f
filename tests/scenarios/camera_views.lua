-- Every camera view of the bicycle shows it from outside: the bicycle lies inside the field of
-- view and the camera is well clear of the rider's head; the views that look forward also have
-- a point 10 m ahead of the bicycle in the picture.
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
game.load_scene("Sandbox")
game.frames(30)

local C = "@BikeCamera"
local rad = math.pi / 180
local function forward(path)
  local pitch, yaw = obj.rotation(path)
  return math.sin(yaw * rad) * math.cos(pitch * rad), -math.sin(pitch * rad), math.cos(yaw * rad) * math.cos(pitch * rad)
end
-- Degrees between the camera's view direction and the direction to (x, y, z).
local function off_axis(x, y, z)
  local cx, cy, cz = obj.position(C)
  local fx, fy, fz = forward(C)
  local dx, dy, dz = x - cx, y - cy, z - cz
  local d = math.sqrt(dx * dx + dy * dy + dz * dz)
  return math.acos(math.max(-1, math.min(1, (dx * fx + dy * fy + dz * fz) / d))) / rad, d
end

-- The side and front views look across and back at the rider; the chase and high views look
-- the way the bicycle rides.
local roadAhead = {[0] = true, [1] = false, [2] = false, [3] = true}
local views = field.get(C, "BikeCamera", "cameraSwitchView")
check(#views == 3, "three fixed views")
for i = 0, #views do
  game.frames(60)  -- a fixed view turns to its place over a few frames
  check(field.get(C, "BikeCamera", "Switch") == i, "view " .. i)
  local half = field.get(C, "Camera", "fieldOfView") / 2
  local bx, by, bz = obj.position("Bike")
  local angle = off_axis(bx, by + 0.8, bz)
  check(angle < half, string.format("view %d: the bicycle is in the picture (%.0f degrees off the axis)", i, angle))
  -- Ahead, the way the bicycle faces: the road it is about to ride.
  local fx, _, fz = forward("Bike")
  local n = math.sqrt(fx * fx + fz * fz)
  local ahead = off_axis(bx + fx / n * 10, by, bz + fz / n * 10)
  if roadAhead[i] then
    check(ahead < half, string.format("view %d: the road ahead is in the picture (%.0f degrees)", i, ahead))
  end
  local hx, hy, hz = obj.position("Bike/MainBody/BikerMan/Pelvis/Spine/Head")
  local _, fromHead = off_axis(hx, hy, hz)
  check(fromHead > 2, string.format("view %d: the camera is %.1f m from the rider's head", i, fromHead))
  call(C, "BikeCamera", "CameraSwitch")
end
check(#log.lines("error") == 0, "nothing went wrong")
