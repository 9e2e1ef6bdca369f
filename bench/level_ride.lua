-- Every level ridden headless by the autopilot from the attract mode's start, with both rivals
-- and the standings: simulated seconds per second of processor time, per level.
field.set_static("Autopilot", "attractMode", true)
local GM = "@GameManager"
local simAll, wallAll = 0, 0
for level = 0, 4 do
  prefs.set_int("Mode", 1)
  prefs.set_int("CurrentLevel", level)
  game.load_scene("GamePlay")
  local wall0, sim0 = os.clock(), game.time()
  local done = game.run_until(function() return field.get(GM, "GameManager", "isGameOver") end, 200)
  local wall, sim = os.clock() - wall0, game.time() - sim0
  simAll, wallAll = simAll + sim, wallAll + wall
  print(string.format("level ride %d: %.1f simulated s in %.3f s of processor time: %.0f x real time%s", level, sim,
                      wall, sim / wall, done and "" or " (not finished)"))
end
print(string.format("level rides: %.0f x real time over all five", simAll / wallAll))
