-- Riding scene figures, headless: loading "GamePlay" with each level to its first frame, and
-- each level ridden whole by the autopilot with both rivals and the standings running.
prefs.set_int("TutorialShowed", 1)
local function median(t)
  table.sort(t)
  return t[(#t + 1) // 2]
end
local G = "@GameManager"
local levels = {}
for level = 0, 19 do
  prefs.set_int("Mode", 1)
  prefs.set_int("CurrentLevel", level)
  game.load_scene("GamePlay")
  if field.get(G, "GameManager", "currentLevel") ~= level then break end
  levels[#levels + 1] = level
end

local loads = {}
for _, level in ipairs(levels) do
  prefs.set_int("CurrentLevel", level)
  local times = {}
  for _ = 1, 9 do
    game.load_scene("menu")
    local t0 = os.clock()
    game.load_scene("GamePlay")
    times[#times + 1] = (os.clock() - t0) * 1000
  end
  loads[#loads + 1] = median(times)
  print(string.format("load GamePlay, level %d: median %.1f ms", level + 1, median(times)))
end
print(string.format("load GamePlay: median over the levels %.1f ms", median(loads)))

local simTotal, wallTotal = 0, 0
for _, level in ipairs(levels) do
  prefs.set_int("CurrentLevel", level)
  game.load_scene("GamePlay")
  local bike = field.get(G, "GameManager", "bicycleObj")
  field.set(bike, "Autopilot", "enabled", true)
  ui.click("GameManager", "CountTextCoroutine")
  local wall0, sim0 = os.clock(), game.time()
  local done = game.run_until(function() return field.get(G, "GameManager", "isGameOver") end, 400)
  local wall, sim = os.clock() - wall0, game.time() - sim0
  simTotal, wallTotal = simTotal + sim, wallTotal + wall
  print(string.format("level %d by the autopilot: %s in %.1f s, place %d, %.0f x real time", level + 1,
    done and "finished" or "NOT finished", sim, field.get(G, "GameManager", "finishCounter"), sim / wall))
end
print(string.format("levels by the autopilot: %.0f simulated s in %.2f s: %.0f x real time", simTotal, wallTotal,
  simTotal / wallTotal))
