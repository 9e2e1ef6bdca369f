-- The hero's leap in the window: the level with the set piece is ridden by the autopilot, and
-- from the moment the bicycle rides into its zone a shot every 0.4 s for the leap's 5 s
-- is kept as superhero_leap_<N>.png, to be looked at.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../scenarios/lib/ride.lua")
local gm = ride.gm

-- The level that carries the leap.
local level = ride.levelsWith("SuperheroScript")[1]
if level then ride.load(1, level) end
check(level ~= nil, "a level carries the hero's leap")
local script = obj.with("SuperheroScript")[1]
local hero = obj.with("AnimatorIK")[1]

call(ride.G, "GameManager", "StartGame", 1)
ride.autopilot(true)
check(game.run_until(function() return field.get(script, "SuperheroScript", "enabled") end, 90), "the bicycle rides into the zone")
local _, standing = obj.position(hero)
local highest = standing
for n = 1, 12 do
  game.seconds(0.4)
  local _, y = obj.position(hero)
  highest = math.max(highest, y)
  check(screenshot(string.format("superhero_leap_%02d.png", n)), "shot " .. n)
end
game.seconds(0.4)
check(highest > standing + 5, string.format("the hero flew %.1f m above the pad", highest - standing))
check(not field.get(script, "SuperheroScript", "enabled") and field.get(hero, "AnimatorIK", "isAnimatorIK"),
      "the leap over, the hero pinned to the pad again")
