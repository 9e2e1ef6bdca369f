-- Every checkpoint of every level gives a respawn a player can ride on from: its target stands
-- just above the riding face (a bicycle dropped on it settles a little below it, never inside
-- the track where it would fall through to the ground underneath), and a bicycle brought back
-- there by a fall rides away along the course.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

ride.load(1, 0)
for level = 0, #gm("levelsPrefabs") - 1 do
  ride.load(1, level)
  local bike = ride.bike()
  local parent = field.get(gm("levelInfo"), "LevelInfo", "checkPoints")
  call(ride.G, "GameManager", "StartGame", 1)
  field.set(ride.G, "GameManager", "livesCounter", 99)
  for _, cp in ipairs(obj.children(parent)) do
    local name = string.format("level %d %s: ", level, cp)
    local target = parent .. "/" .. cp .. "/" .. obj.children(parent .. "/" .. cp)[1]
    local tx, ty, tz = obj.position(target)

    -- Dropped from above, the bicycle comes to rest on the riding face under the target.
    ride.autopilot(false)
    obj.set_position(bike, tx, ty + 3, tz)
    field.set(bike, "Rigidbody", "velocity", {x = 0, y = 0, z = 0})
    game.seconds(2)
    local _, restY = obj.position(bike)
    check(ty - restY > 0.1 and ty - restY < 0.8,
          string.format("%sthe target is %.2f m above where a bicycle rests (0.1 to 0.8)", name, ty - restY))

    -- Brought back there after a fall: it stays on the track and rides on along the course.
    call(ride.G, "GameManager", "CheckPointEnter", target)
    call(ride.G, "GameManager", "ResetCar", 1)
    game.seconds(1)
    local x, y, z = obj.position(bike)
    check(ty - y < 0.8, string.format("%sthe respawned bicycle stays on the track (%.2f m below the target)", name, ty - y))
    ride.autopilot(true)
    game.seconds(6)
    x, y, z = obj.position(bike)
    local away = ride.distance(x, y, z, tx, ty, tz)
    -- With a ball to play it turns back for the ball first.
    local wanted = #obj.with("SoccerBall") > 0 and 5 or 20
    check(away > wanted, string.format("%sit rides away from there (%.1f m in 6 s)", name, away))
  end
end

-- The P key takes the bicycle to each checkpoint's target in turn, round to the first again,
-- and saves nothing.
ride.load(1, 0)
check(ride.start(), "level 0 starts")
local bike, saved = ride.bike(), gm("lastSavedPos")
local parent = field.get(gm("levelInfo"), "LevelInfo", "checkPoints")
local cps = obj.children(parent)
for k = 1, #cps + 1 do
  local cp = cps[(k - 1) % #cps + 1]
  input.tap("P")
  game.frames(2)
  local x, y, z = obj.position(bike)
  local tx, ty, tz = obj.position(parent .. "/" .. cp .. "/" .. obj.children(parent .. "/" .. cp)[1])
  check(ride.distance(x, y, z, tx, ty, tz) < 0.2, "P number " .. k .. " goes to " .. cp)
end
check(gm("lastSavedPos") == saved, "the respawn pose is not changed")
