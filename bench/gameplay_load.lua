-- Loading the ride ("GamePlay") with each level, to the end of its first frame, headless: the
-- median of 7 loads a level, and the first load apart, which also reads the data folder.
local function load(level)
  prefs.set_int("Mode", 1)
  prefs.set_int("CurrentLevel", level)
  local t = os.clock()
  game.load_scene("GamePlay")
  return (os.clock() - t) * 1000
end

game.load_scene("menu")
local first = load(0)
local levels = #field.get("@GameManager", "GameManager", "levelsPrefabs")
print(string.format("first ride of the run (reads every level file): %.1f ms", first))
for level = 0, levels - 1 do
  local times = {}
  for i = 1, 7 do
    game.load_scene("menu")
    times[i] = load(level)
  end
  table.sort(times)
  check(game.active_scene() == "GamePlay", "level " .. level .. " rides")
  print(string.format("level %d: median %.1f ms, best %.1f, worst %.1f (processor time)", level, times[4], times[1],
                      times[7]))
end
