-- The fairground's set pieces as a ride has them: balloons flying to one of their waypoints at
-- their speed, coin spinners whose coins turn 100 degrees a second (a coin picked up goes on
-- turning unseen), and rotators turning as their curves say and standing upright.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

local fair
ride.load(1, 0)
for i = 0, #gm("levelsPrefabs") - 1 do
  ride.load(1, i)
  if #obj.with("Balloons") > 0 then fair = i break end
end
check(fair ~= nil, "a level with balloons")
local balloons, spinners, rotators = obj.with("Balloons"), obj.with("CoinsRotator"), obj.with("Rotator")
check(#balloons >= 4 and #spinners >= 4 and #rotators >= 4, string.format("%d balloons, %d spinners, %d rotators",
      #balloons, #spinners, #rotators))
game.frames(1)

-- Balloons: heading for one of their own waypoints, overhead, at their speed.
local b = balloons[1]
local speed = field.get(b, "Balloons", "speed")
local target = field.get(b, "Balloons", "currentWaypoint")
local mine = false
for _, w in ipairs(obj.children(field.get(b, "Balloons", "waypoints"))) do
  if field.get(b, "Balloons", "waypoints") .. "/" .. w == target then mine = true end
end
check(mine, "flying to one of its waypoints: " .. tostring(target))
check(field.get(b, "Balloons", "m_Transform") == b, "its own object")
local x0, y0, z0 = obj.position(b)
local tx, ty, tz = obj.position(target)
local left = ride.distance(x0, y0, z0, tx, ty, tz)
check(y0 > 8, string.format("overhead (%.1f m up)", y0))
game.frames(30)
local x1, y1, z1 = obj.position(b)
local moved = ride.distance(x0, y0, z0, x1, y1, z1)
local want = math.min(left, speed * 0.5)
check(math.abs(moved - want) < 0.05 * speed, string.format("half a second at %d m/s: %.2f m (%.2f)", speed, moved, want))

-- Coin spinners: every child a coin, each turning 100 degrees a second about its own vertical.
local spinner = spinners[1]
local coins = field.get(spinner, "CoinsRotator", "coins")
check(#coins == #obj.children(spinner) and #coins >= 5, #coins .. " coins in the spinner")
local coin = coins[1]
check(#obj.tagged("Coin") > 0 and obj.bounds(coin) ~= nil, "a coin you can pick up")
local function yaw(path) local _, y = obj.rotation(path) return y end
local turn0 = yaw(coin)
game.frames(30)
check(math.abs((yaw(coin) - turn0) % 360 - 50) < 0.5, string.format("50 degrees in half a second (%.1f)", (yaw(coin) - turn0) % 360))
local balance = prefs.get_int("Coins")
local cx, cy, cz = obj.position(coin)
check(ride.start(), "the ride starts")
obj.set_position(ride.bike(), cx, cy - 0.5, cz)
check(game.run_until(function() return not obj.active_self(coin) end, 1), "the coin is picked up")
check(prefs.get_int("Coins") == balance + 100, "for 100 coins")
turn0 = yaw(coin)
game.frames(30)
check(math.abs((yaw(coin) - turn0) % 360 - 50) < 0.5, "and goes on turning unseen")

-- Rotators: held upright; a curve of 0 keeps the yaw, then a steady 1 turns `speed` a frame.
local r = rotators[1]
obj.set_position(ride.bike(), obj.position(gm("vehicleTransform")))
field.set(r, "Rotator", "curve", {keys = {{time = 0, value = 0}}})
check(#field.get(r, "Rotator", "curve").keys == 1, "the curve is written")
field.set(r, "Transform", "localRotation", {x = 15, y = 40, z = 5})
game.frames(1)
local px, py, pz = obj.rotation(r)
local function near0(a) return math.min(a, 360 - a) < 0.01 end
check(near0(px) and near0(pz) and math.abs(py - 40) < 0.01, string.format(
      "upright, its yaw kept: %.2f %.2f %.2f", px, py, pz))
field.set(r, "Rotator", "curve", {keys = {{time = 0, value = 1}}})
field.set(r, "Rotator", "speed", 2)
local t0 = field.get(r, "Rotator", "time")
game.frames(10)
local _, y2 = obj.rotation(r)
check(math.abs((y2 - py) % 360 - 20) < 0.05, string.format("2 degrees a frame for 10 frames: %.2f", (y2 - py) % 360))
check(math.abs(field.get(r, "Rotator", "time") - t0 - 10 / 60) < 1e-3, "its clock runs with the frames")
