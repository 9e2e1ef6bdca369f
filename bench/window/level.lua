-- A level ridden in the game window by the autopilot, with both rivals and the standings (run
-- under a display), for the frame-time and memory figures. Level 5 is the busiest world. The
-- app logs the frame times when it exits.
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 4)
game.load_scene("GamePlay")
screenshot("/tmp/freewheel-bench-level-first.png")
local G = "@GameManager"
field.set(field.get(G, "GameManager", "bicycleObj"), "Autopilot", "enabled", true)
ui.click("GameManager", "CountTextCoroutine")
game.frames(900)
screenshot("/tmp/freewheel-bench-level-ride.png")
local s = stats()
print(string.format("window level ride: %d frames, mean %.2f ms, worst %.2f ms, peak memory %.1f MiB",
  s.frames, s.mean_frame_ms, s.worst_frame_ms, s.peak_memory_mib))
