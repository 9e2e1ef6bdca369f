-- Numbers that would break the bicycle for the rest of the scene are refused with an error
-- naming what is wrong, and the bicycle rides on as before.
local B = "@BikeControl"
game.load_scene("Sandbox")
game.seconds(1)
local x0, y0, z0 = obj.position("Bike")
local mass = field.get("Bike", "Rigidbody", "mass")

local nan, inf = 0 / 0, math.huge
for _, c in ipairs({
  {what = "a NaN position", says = "finite", write = function() obj.set_position("Bike", nan, 0, 0) end},
  {what = "an infinite position", says = "finite", write = function() obj.set_position("Bike", 0, -inf, 0) end},
  {what = "a NaN local position", says = "finite",
   write = function() field.set("Bike", "Transform", "localPosition", {x = 0, y = nan, z = 0}) end},
  {what = "an infinite rotation", says = "finite",
   write = function() field.set("Bike", "Transform", "localRotation", {x = inf, y = 0, z = 0}) end},
  {what = "a NaN velocity", says = "finite",
   write = function() field.set("Bike", "Rigidbody", "velocity", {x = nan, y = 0, z = 0}) end},
  {what = "an infinite velocity", says = "finite",
   write = function() field.set("Bike", "Rigidbody", "velocity", {0, inf, 0}) end},
  {what = "a NaN angular velocity", says = "finite",
   write = function() field.set("Bike", "Rigidbody", "angularVelocity", {x = 0, y = nan, z = 0}) end},
  {what = "a NaN mass", says = "finite", write = function() field.set("Bike", "Rigidbody", "mass", nan) end},
  {what = "an infinite mass", says = "finite", write = function() field.set("Bike", "Rigidbody", "mass", inf) end},
  {what = "a mass too large for a float", says = "finite",
   write = function() field.set("Bike", "Rigidbody", "mass", 1e300) end},
  {what = "a zero mass", says = "above 0", write = function() field.set("Bike", "Rigidbody", "mass", 0) end},
  {what = "a negative mass", says = "above 0", write = function() field.set("Bike", "Rigidbody", "mass", -85) end},
  {what = "a zero wheel mass", says = "above 0",
   write = function() field.set("WheelBack_Collider", "WheelCollider", "mass", 0) end},
  {what = "a NaN wheel radius", says = "finite",
   write = function() field.set("WheelBack_Collider", "WheelCollider", "radius", nan) end},
}) do
  local ok, err = pcall(c.write)
  check(not ok and tostring(err):find(c.says), c.what .. " is refused: " .. tostring(err))
end
check(field.get("Bike", "Rigidbody", "mass") == mass, "the mass is as it was")
local x, y, z = obj.position("Bike")
check(x == x0 and y == y0 and z == z0, "the bicycle is where it was")

-- And it still rides.
field.set(B, "BikeControl", "accelFwd", 1)
check(game.run_until(function() return field.get(B, "BikeControl", "speed") > 30 end, 10), "it rides on")
x, y, z = obj.position("Bike")
check(z > z0 + 10 and math.abs(y - y0) < 0.1, "forward along the road (" .. x .. ", " .. y .. ", " .. z .. ")")
check(#log.lines("error") == 0, "nothing went wrong in the game itself")
