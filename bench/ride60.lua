-- A 60-second headless ride with full pedal and steering changes: simulated seconds per wall second.
game.load_scene("Sandbox")
local B = "@BikeControl"
field.set(B, "BikeControl", "accelFwd", 1)
local wall0, sim0 = os.clock(), game.time()
local steer = {0, 0.6, 0, -0.6, 0, 1, 0, -1}
for i = 1, 60 do
  field.set(B, "BikeControl", "steerAmount", steer[(i % #steer) + 1])
  game.seconds(1)
  local x, _, z = obj.position("Bike")
  if math.abs(x) > 200 or z > 550 or z < -50 then obj.set_position("Bike", 0, 0.3, 0) end  -- stay on the field
end
local wall, sim = os.clock() - wall0, game.time() - sim0
local s = stats()
print(string.format("ride: %.1f simulated s in %.3f s of processor time: %.0f x real time", sim, wall, sim / wall))
print(string.format("physics steps %d, mean frame %.3f ms, worst %.3f ms, peak memory %.1f MiB",
  s.physics_steps, s.mean_frame_ms, s.worst_frame_ms, s.peak_memory_mib))
local x, y, z = obj.position("Bike")
print(string.format("ended at (%.1f, %.1f, %.1f), speed %.1f", x, y, z, field.get(B, "BikeControl", "speed")))
check(sim >= 59.9, "a full minute was ridden")
