-- The park's pond seen from the grass before it: the see-through water is drawn over the pond's bed
-- (see-through meshes once went out with the sky's program and vanished).
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 0)
game.load_scene("LevelPreview")
game.frames(10)
call("@WorldFloor", "WorldFloor", "SetRespawnPoint", {x = 0, y = 3, z = -70}, 180)
call("@WorldFloor", "WorldFloor", "Respawn", "Bike")
game.frames(30)
local shot = os.getenv("FW_SHOT") or (os.tmpname() .. ".png")
check(screenshot(shot), "the screenshot is written")
if not os.getenv("FW_SHOT") then os.remove(shot) end
local blue = 0
for y = 165, 205, 5 do  -- the pond lies across the middle of the view, beyond the grass
  for x = 300, 960, 10 do
    local r, g, b = screenshot_pixel(x, y)
    if b > g + 10 and b > r + 40 then blue = blue + 1 end
  end
end
check(blue >= 60, "water blue over the pond ahead: " .. blue)
