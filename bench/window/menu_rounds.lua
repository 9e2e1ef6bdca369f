-- Memory over rounds of menu, shop, ride and back to the menu, in the game window: the peak
-- resident memory after each round should stop growing after the first. What is alive after
-- each round (engine objects, meshes on the GPU, GL programs, resident memory) shows what a
-- round leaves behind; the heap in use (malloc's bytes not freed) tells a leak from a heap
-- that only stays spread out.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
game.frames(10)
local first
for round = 1, 5 do
  check(ui.click("MainMenu", "Play"), "PLAY")
  check(ui.click("MainMenu", "SelectMode", 0), "FREE RIDE")
  game.frames(30)  -- the shop
  check(ui.click("VehicleSelection", "Continue"), "DRIVE")
  check(game.run_until(function() return game.active_scene() == "GamePlay" end, 10), "the ride loads")
  game.frames(120)
  game.load_scene("menu")
  game.frames(30)
  local s = stats()
  first = first or s.peak_memory_mib
  print(string.format("round %d: peak memory %.1f MiB (%+.1f after the first round), now %.1f MiB, heap in use %.2f MiB; "
    .. "live objects %d, GPU meshes %d, GL programs %d", round, s.peak_memory_mib, s.peak_memory_mib - first,
    s.memory_mib, s.heap_mib, s.live_objects, s.gpu_meshes, s.gl_programs))
end
