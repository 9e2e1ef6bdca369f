-- A run of a day of frames: allowed, and it must still stop at once on a signal.
game.load_scene("menu")
print("running")
io.stdout:flush()
game.frames(24 * 60 * 60 * 60)
