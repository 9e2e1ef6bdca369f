-- The example level's pond seen from its bank: the see-through water is drawn over the pond's
-- bed (see-through meshes once went out with the sky's program and vanished).
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("LevelPreview")
game.frames(10)
call("@WorldFloor", "WorldFloor", "SetRespawnPoint", {x = 30, y = 4, z = 130}, 0)
call("@WorldFloor", "WorldFloor", "Respawn", "Bike")
game.frames(8)
local shot = os.getenv("FW_SHOT") or (os.tmpname() .. ".png")
check(screenshot(shot), "the screenshot is written")
if not os.getenv("FW_SHOT") then os.remove(shot) end
local blue = 0
for y = 280, 355, 5 do
  for x = 500, 820, 10 do
    local r, g, b = screenshot_pixel(x, y)
    if b > g + 10 and b > r + 40 then blue = blue + 1 end
  end
end
check(blue >= 60, "water blue over the pond ahead: " .. blue)
