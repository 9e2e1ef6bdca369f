-- A level ride by the keys: START by Return, riding with the arrows (no ring while the riding
-- controls are up), then the complete panel with the ring on NEXT and the fail panel with it on
-- RESTART, each pressed by Return; keys held into a panel do not run on across it.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm
local P = "GamePlayPanels/"
local function key(k)
  input.tap(k)
  game.frames(3)
end
local function on(path, what)
  check(ui.focused() == path, what .. " (the ring is on " .. tostring(ui.focused()) .. ")")
end

prefs.set_int("LevelsUnlocked", 1)
ride.load(1, 0)
game.frames(10)
on(nil, "no ring before a key is used")
key("Return")
on(P .. "MissionPanel/Box/StartButton", "the first key shows the ring on START")
key("Return")
check(game.run_until(function() return obj.active(gm("gameplayPanel")) end, 6), "Return on START: the countdown, then the ride")

input.key_down("Up")
game.seconds(1)
check(field.get(ride.bike(), "BikeControl", "speed") > 2, "Up pedals")
key("Right")
on(nil, "no ring while riding")

-- A first place, with Up still held: the complete panel comes up with the ring on NEXT, and the
-- held key does not walk it along the row.
field.set(ride.G, "GameManager", "finishCounter", 1)
call(ride.G, "GameManager", "MissionComplete")
check(game.run_until(function() return obj.active(gm("missionCompletePanel")) end, 8), "the complete panel")
game.seconds(1)
local box = P .. "MissionCompletePanel/Box/"
on(box .. "NextButton", "NEXT has the ring")
input.key_up("Up")
key("Left")
on(box .. "HomeButton", "Left: MENU")
key("Right")
key("Right")
on(box .. "RestartButton", "Right twice: RESTART")
key("Left")
key("Return")
check(game.run_until(function() return obj.active(gm("missionPanel")) end, 3), "Return on NEXT loads the next level")
check(prefs.get_int("CurrentLevel") == 1, "level 2 it is")
on(P .. "MissionPanel/Box/StartButton", "its START has the ring at once")

-- A fail: RESTART has the ring and Return restarts.
key("Return")
check(game.run_until(function() return obj.active(gm("gameplayPanel")) end, 6), "riding again")
call(ride.G, "GameManager", "MissionFail", 1)
check(game.run_until(function() return obj.active(gm("missionFailPanel")) end, 3), "the fail panel")
game.frames(2)
on(P .. "MissionFailPanel/Box/RestartButton", "RESTART has the ring")
key("Return")
check(game.run_until(function() return obj.active(gm("missionPanel")) end, 3), "Return on RESTART: the level again")
check(prefs.get_int("CurrentLevel") == 1 and gm("livesCounter") == 3, "the same level, afresh")
check(#log.lines("error") == 0, "nothing went wrong")
