-- A ride through the stored level's world in the game window (run under a display), as ride.lua does
-- frame-time and memory figures. The app logs the frame times when it exits.
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("LevelPreview")
screenshot("/tmp/freewheel-bench-world-first.png")
ui.press("BikeCamera", "BikeAccelForward", 1)
local steer = {0, 1, 0, -1}
for i = 1, 12 do
  local dir = steer[(i % #steer) + 1]
  if dir ~= 0 then ui.press("BikeCamera", "BikeSteer", dir) else ui.release("BikeCamera", "BikeSteer") end
  game.frames(60)
end
ui.release("BikeCamera", "BikeSteer")
screenshot("/tmp/freewheel-bench-world-ride.png")
local s = stats()
print(string.format("window world ride: %d frames, mean %.2f ms, worst %.2f ms, peak memory %.1f MiB, %d draw calls",
  s.frames, s.mean_frame_ms, s.worst_frame_ms, s.peak_memory_mib, s.draw_calls))
