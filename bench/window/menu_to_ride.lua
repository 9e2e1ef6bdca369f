-- From the menu to a ride's first drawn frame, clicked through as a player does (free ride:
-- PLAY, FREE RIDE, DRIVE), in the game window. DRIVE waits 2 s by design before it asks for the
-- ride, so the figure counts from that ask: the ride scene's load until its first frame is shown.
-- Seven rides, back to the menu between them; the first is apart (it builds the GL programs).
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
game.frames(10)

local function shown(scene)
  local lines = log.lines("info")
  for i = #lines, 1, -1 do
    local ms = lines[i]:match('^scene "' .. scene .. '": first frame drawn ([0-9.]+) ms')
    if ms then return tonumber(ms), lines[i] end
  end
end

local times = {}
for round = 1, 7 do
  check(ui.click("MainMenu", "Play"), "PLAY")
  check(ui.click("MainMenu", "SelectMode", 0), "FREE RIDE")
  check(ui.click("VehicleSelection", "Continue"), "DRIVE")
  check(game.run_until(function() return game.active_scene() == "GamePlay" end, 10), "the ride loads")
  game.frames(2)
  local ms, line = shown("GamePlay")
  check(ms ~= nil, "the ride's first frame is logged")
  if round == 1 then
    print(string.format("menu to ride, first of the run: %.1f ms (%s)", ms or -1, line or "?"))
  else
    times[#times + 1] = ms or 0
  end
  game.frames(30)
  game.load_scene("menu")
  game.frames(10)
end
table.sort(times)
print(string.format("menu to ride (free ride, from the ride's load to its first drawn frame): median %.1f ms, best %.1f, worst %.1f over %d rides",
  times[(#times + 1) // 2], times[1], times[#times], #times))
