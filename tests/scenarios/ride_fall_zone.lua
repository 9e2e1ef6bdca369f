-- A rival through a fall zone (the example level, after the game's levels in this scenario's data folder): each
-- pass has its one chance in three; a zone that throws a rider off is gone for everyone, the
-- rival rides straight on off its path at its speed, and back on its path at the water.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

-- The rival lifted off its path into the zone (its follower held meanwhile) until a roll throws
-- it off; each time it is not, its follower takes it back to its path and out of the zone.
local function throwOff(red, zone)
  local zx, zy, zz = obj.bounds(zone)
  local passes, stayed = 0, true
  while field.get(red, "AIBicycleMove", "aiState") == 0 and passes < 30 do
    passes = passes + 1
    call(red, "PathFollower", "Pause")
    obj.set_position(red, zx, zy, zz)
    game.frames(2)
    if field.get(red, "AIBicycleMove", "aiState") == 0 then
      stayed = stayed and obj.active_self(zone)
      call(red, "PathFollower", "Resume")
      game.frames(10)
    end
  end
  return passes, stayed
end

local example = ride.exampleLevel()
-- Fresh rides until one takes more than a pass (each pass is one chance in three).
local red, zone, passes, stayed
local tries = {}
repeat
  ride.load(1, example)
  check(field.get(gm("levelInfo"), "LevelInfo", "objective") == "Beat both rivals to the finish", "the example level")
  zone = obj.tagged("Fall")[1]
  check(ride.start(), "the ride starts")
  red = ride.rivals()[1]
  game.seconds(2)
  passes, stayed = throwOff(red, zone)
  tries[#tries + 1] = passes
  check(field.get(red, "AIBicycleMove", "aiState") == 1, "a roll throws the rival off its path")
  check(stayed, "passes that do not throw it off leave the zone there")
until passes > 1 or #tries == 8
print("passes until thrown off, ride by ride: " .. table.concat(tries, ", "))
check(passes > 1, "not every pass throws a rider off")
local zx, zy, zz = obj.bounds(zone)
check(not obj.active_self(zone), "the zone is spent for everyone")
check(field.get(red, "PathFollower", "isPaused"), "the rival's follower is paused")

-- Off its path: straight along its own forward axis at its follower's speed.
local speed = field.get(red, "PathFollower", "speed")
local ax, ay, az = obj.position(red)
local travelled = field.get(red, "PathFollower", "distanceTravelled")
game.seconds(2)
local bx, by, bz = obj.position(red)
check(math.abs(ride.distance(ax, ay, az, bx, by, bz) - 2 * speed) < 0.2,
      string.format("2 s at %.1f m/s: %.1f m", speed, ride.distance(ax, ay, az, bx, by, bz)))
local rot = {obj.rotation(red)}
local heading = math.rad(rot[2])
local along = ((bx - ax) * math.sin(heading) + (bz - az) * math.cos(heading)) / ride.distance(ax, ay, az, bx, by, bz)
check(along > 0.99, "straight ahead along its heading")
check(field.get(red, "PathFollower", "distanceTravelled") == travelled, "no way along its path is made")
local blue = ride.rivals()[2]
call(blue, "PathFollower", "Pause")
for _ = 1, 10 do
  obj.set_position(blue, zx, zy, zz)
  game.frames(2)
  obj.set_position(blue, zx, zy, zz - 10)
  game.frames(2)
end
check(field.get(blue, "AIBicycleMove", "aiState") == 0, "the spent zone throws nobody else off")
call(blue, "PathFollower", "Resume")

-- Into the water: back on the path where it paused, riding it again.
local wx, wy, wz = obj.bounds(obj.tagged("Water")[1])
obj.set_position(red, wx, wy, wz)
game.frames(2)
check(field.get(red, "AIBicycleMove", "aiState") == 0, "the water puts it back on its path")
check(not field.get(red, "PathFollower", "isPaused"), "its follower rides again")
local cx, cy, cz = obj.position(red)
check(ride.distance(cx, cy, cz, wx, wy, wz) > 5, "it has left the water for its path")
check(math.abs(field.get(red, "PathFollower", "distanceTravelled") - travelled) < speed / 10,
      "from where it paused")
game.seconds(1)
check(field.get(red, "PathFollower", "distanceTravelled") > travelled + speed * 0.8, "and carries on along it")
