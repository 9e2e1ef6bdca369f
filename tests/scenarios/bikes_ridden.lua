-- The stored bicycle is the one the ride spawns, with its own tuning, and each rides: a few of
-- the shop's bicycles ridden on level 1 by the autopilot for eight seconds move on along the
-- course and stay upright on their wheels; at the finish the same bicycle dances.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")

local function tilt(a) return math.abs((a + 540) % 360 - 180) end

-- Index, the template's object, and two figures of its tuning (kg, N·m).
local bikes = {
  {0, "Bike", 85, 8000},
  {3, "Bike3", 82, 10000},
  {5, "Bike5", 86, 12000},
  {7, "Bike7", 76, 14000},
}
for _, b in ipairs(bikes) do
  local index, name, mass, brake = b[1], b[2], b[3], b[4]
  prefs.set_int("CurrentVehicle", index)
  check(ride.load(1, 0), "bicycle " .. index .. ": the ride is up")
  local bike = ride.bike()
  check(bike == name, "bicycle " .. index .. " spawns " .. name .. ": " .. tostring(bike))
  check(#obj.tagged("Player") == 1, "bicycle " .. index .. ": one player's bicycle")
  check(field.get(bike, "Rigidbody", "mass") == mass, "bicycle " .. index .. " weighs " .. mass)
  check(field.get(bike, "BikeControl", "bikeSetting").brakePower == brake, "bicycle " .. index .. " brakes with " .. brake)
  check(ride.start(), "bicycle " .. index .. ": the countdown ends")
  local x0, _, z0 = obj.position(bike)
  ride.autopilot(true)
  local worst = 0
  for _ = 1, 8 * 10 do
    game.seconds(0.1)
    local pitch, _, roll = obj.rotation(bike)
    worst = math.max(worst, tilt(pitch), tilt(roll))
  end
  local x1, _, z1 = obj.position(bike)
  local moved = ride.distance(x0, 0, z0, x1, 0, z1)
  print(string.format("bicycle %d: %.0f m in 8 s, at most %.0f degrees off upright", index, moved, worst))
  check(moved > 60, string.format("bicycle %d moves on (%.0f m in 8 s)", index, moved))
  check(worst < 25, string.format("bicycle %d stays upright (at most %.0f degrees)", index, worst))
  check(not field.get(bike, "BikeControl", "crash"), "bicycle " .. index .. " never crashes")
  check(field.get(bike, "Autopilot", "recoveries") == 0, "bicycle " .. index .. " never gets stuck")

  field.set("@GameManager", "GameManager", "finishCounter", 1)
  call("@GameManager", "GameManager", "MissionComplete")
  game.seconds(1.5)
  local dancers = obj.with("DancingBicycle")
  check(#dancers == 1 and dancers[1]:match("^DancingBike" .. index .. "/"),
        "bicycle " .. index .. " dances at the finish: " .. table.concat(dancers, ", "))
end
