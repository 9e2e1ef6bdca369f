-- A script that swallows every error and loops in Lua between frames still stops.
game.load_scene("menu")
print("running")
io.stdout:flush()
while true do
  pcall(function() while true do end end)
  pcall(game.frames, 1000)
end
