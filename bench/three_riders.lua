-- The finale ridden headless by the autopilot from the attract mode's start, against both
-- rivals: three riders on one course. Simulated seconds per second of processor time.
field.set_static("Autopilot", "attractMode", true)
local GM = "@GameManager"
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
-- The finale is the last level.
local level = #field.get(GM, "GameManager", "levelsPrefabs") - 1
prefs.set_int("CurrentLevel", level)
game.load_scene("GamePlay")
local objective = field.get(field.get(GM, "GameManager", "levelInfo"), "LevelInfo", "objective")
assert(objective:find("finale"), "the last level is the finale: " .. objective)
local riders = #field.get(field.get(GM, "GameManager", "levelInfo"), "LevelInfo", "aiPlayers") + 1
local wall0, sim0 = os.clock(), game.time()
local done = game.run_until(function() return field.get(GM, "GameManager", "isGameOver") end, 200)
local wall, sim = os.clock() - wall0, game.time() - sim0
print(string.format("three riders (level %d, %d riders): %.1f simulated s in %.3f s of processor time: %.0f x real time%s",
                    level, riders, sim, wall, sim / wall, done and "" or " (not finished)"))
