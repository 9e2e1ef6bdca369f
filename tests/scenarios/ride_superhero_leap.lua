-- The hero's leap on its level: riding into the zone on the approach to the big kicker lets go
-- of the hero's pinning and plays "jump" on the hero and the pad (the hero flies out over the
-- track and back); 5 s later the hero stands pinned on the pad again and the script is off. One
-- pass starts it once, and the rivals riding through later start nothing.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

local level = ride.levelsWith("SuperheroScript")[1]
if level then ride.load(1, level) end
check(level ~= nil, "a level carries the hero's leap")
local script = obj.with("SuperheroScript")[1]
local zone = obj.with("SetPieceZone")[1]
local hero = field.get(script, "SuperheroScript", "superHeroAnimator")
local pad = field.get(script, "SuperheroScript", "cubeAnimator")
local function pinned() return field.get(hero, "AnimatorIK", "isAnimatorIK") end
local function playing(o) return field.get(o, "KeyframeMotion", "playing") end
local hx, hy, hz = obj.position(hero)

check(ride.start(), "the ride starts")
game.seconds(3)
check(not field.get(script, "SuperheroScript", "enabled") and pinned() and not playing(hero), "the hero waits on the pad, pinned")
ride.autopilot(true)
check(game.run_until(function() return field.get(zone, "SetPieceZone", "passes") > 0 end, 90), "the bicycle rides into the zone")
local started = game.time()
check(field.get(script, "SuperheroScript", "enabled") and not pinned(), "the leap starts: pinning let go")
game.frames(1)
check(playing(hero) and playing(pad), "hero and pad both play their jump")

local highest, crossed = hy, false
local tx = obj.position(ride.bike())
game.run_until(function()
  local x, y = obj.position(hero)
  highest = math.max(highest, y)
  if math.abs(x - tx) < 2 and y > hy + 4 then crossed = true end
  return not field.get(script, "SuperheroScript", "enabled")
end, 6)
local took = game.time() - started
check(math.abs(took - 5) < 0.1, string.format("the leap lasts 5 s (%.2f)", took))
check(highest > hy + 5 and crossed, string.format("the hero flew %.1f m up, over the track", highest - hy))
check(pinned(), "pinned again after it")
local x, y, z = obj.position(hero)
check(ride.distance(x, y, z, hx, hy, hz) < 0.05, "back on the pad")

check(game.run_until(function() return gm("isGameOver") end, 120), "the ride ends")
check(field.get(zone, "SetPieceZone", "passes") == 1 and not field.get(script, "SuperheroScript", "enabled"),
      "one pass, one leap; the rivals started nothing")
