-- The soccer level: the ball in the goal's volume is the player's finish (once), the ball in any
-- other volume does nothing, and a second goal after the mission is over changes nothing.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

check(field.static("LevelType", "Stunt") == 0 and field.static("LevelType", "Soccer") == 1 and
      field.static("LevelType", "Bowling") == 2, "the kinds of level: Stunt 0, Soccer 1, Bowling 2")
check(not pcall(field.set_static, "LevelType", "Soccer", 5), "a kind of level cannot be written")

-- The level with the ball: the first that has one.
ride.load(1, 0)
local soccer
for level = 0, #gm("levelsPrefabs") - 1 do
  ride.load(1, level)
  if #obj.with("SoccerBall") > 0 then soccer = level break end
end
assert(soccer, "a level has a ball")
local balls, goals = obj.with("SoccerBall"), obj.tagged("GoalPost")
check(#balls == 1 and #goals == 1, "one ball and one goal")
local ball = balls[1]
check(field.get(ball, "SoccerBall", "GoalPost") == "GoalPost", "the ball scores in volumes tagged GoalPost")
check(field.get(ball, "Rigidbody", "mass") >= 5 and not field.get(ball, "Rigidbody", "kinematic"), "a heavy ball that rolls")

-- In front of the player at the start, with the goal up the pitch.
local bx, by, bz = obj.position(ball)
local px, py, pz = obj.position(ride.bike())
check(ride.distance(bx, 0, bz, px, 0, pz) < 8, "the ball starts just in front of the bicycle")

check(ride.start(), "the ride starts")
analytics.events()
-- The ball rolled into a checkpoint: nothing but the ball moves.
local cp = obj.tagged("CheckPoint")[1]
local cx, cy, cz = obj.bounds(cp)
obj.set_position(ball, cx, cy, cz)
game.seconds(0.5)
check(not gm("isGameOver") and gm("finishCounter") == 0 and obj.active_self(cp), "a checkpoint does nothing for the ball")
-- Nor does the rivals' finish.
local fx, fy, fz = obj.bounds(obj.tagged("EndPoint")[1])
obj.set_position(ball, fx, fy, fz)
game.seconds(0.5)
check(not gm("isGameOver") and gm("finishCounter") == 0, "the rivals' finish does nothing for the ball")

-- Into the goal: the mission is complete, with the player first.
local gx, gy, gz = obj.bounds(goals[1])
obj.set_position(ball, gx, gy, gz)
check(game.run_until(function() return gm("isGameOver") end, 2), "a goal completes the mission")
check(gm("finishCounter") == 1, "the goal counts as the player's finish: first (" .. gm("finishCounter") .. ")")
local events = analytics.events()
check(#events == 1 and events[1] == "gameOver", "one completion")

-- Out and back in: nothing more.
obj.set_position(ball, gx, gy + 10, gz - 12)
game.seconds(1)
obj.set_position(ball, gx, gy, gz)
game.seconds(1)
check(gm("finishCounter") == 1 and #analytics.events() == 0, "a second goal does nothing more")

-- A rival in before the goal: the player is second, and the next level stays locked.
prefs.set_int("LevelsUnlocked", soccer)
ride.load(1, soccer)
check(ride.start(), "the ride starts again")
field.set("@GameManager", "GameManager", "finishCounter", 1)
obj.set_position(obj.with("SoccerBall")[1], gx, gy, gz)
check(game.run_until(function() return gm("isGameOver") end, 2) and gm("finishCounter") == 2, "second behind a rival")
check(prefs.get_int("LevelsUnlocked") == soccer, "second unlocks nothing")
