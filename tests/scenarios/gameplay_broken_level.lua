-- A level whose file does not load is never ridden: asking for it goes back to the menu with
-- the file's fault on the screen and in the log; the good level beside it still rides.
-- (Reads tests/scenarios/worlds: level 0 good, level 1 broken, a free-ride world.)
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 1)
game.load_scene("GamePlay")
check(game.run_until(function() return game.active_scene() == "menu" end, 2), "back to the menu")
check(field.static("GameManager", "instance") == false, "no ride controller was left behind")

local fault = 'broken.json: /triggers/0: missing field "targetPos"'
local shown = table.concat(toast.messages(), "\n")
check(shown:find("Level 2 cannot be ridden", 1, true) and shown:find(fault, 1, true),
      "the player is told which level and why: " .. shown)
local logged = table.concat(log.lines("error"), "\n")
check(logged:find("Level 2 cannot be ridden", 1, true), "the refusal is logged: " .. logged)
local _, reported = logged:gsub("missing field \"targetPos\"", "")
check(reported == 2, "the file's fault is logged once when read and once in the refusal, not again: " .. reported)

-- Asking again reads nothing again and says the same.
game.load_scene("GamePlay")
check(game.run_until(function() return game.active_scene() == "menu" end, 2), "back to the menu again")
check(table.concat(toast.messages(), "\n"):find(fault, 1, true), "the same message the second time")

prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
game.frames(10)
check(game.active_scene() == "GamePlay", "the good level rides")
check(obj.exists("@GameManager"), "with its ride controller")
