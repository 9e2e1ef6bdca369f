-- The fairground from its grass: a bunch of balloons held still ahead and a little above; their
-- reds, yellows and purples show against the sky.
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 1)
local found = false
for level = 0, 19 do
  prefs.set_int("CurrentLevel", level)
  game.load_scene("LevelPreview")
  if #obj.with("Balloons") > 0 then found = true break end
end
check(found, "a level with balloons")
local balloons = obj.with("Balloons")[3]
field.set(balloons, "Balloons", "speed", 0)
game.frames(2)
local bx, _, bz = obj.position(balloons)
obj.set_position(balloons, bx, 9, bz)
-- The bicycle on the ground 40 m short of the balloons, facing them.
local heading = 40
local x, z = bx - 40 * math.sin(math.rad(heading)), bz - 40 * math.cos(math.rad(heading))
call("@WorldFloor", "WorldFloor", "SetRespawnPoint", {x = x, y = 1, z = z}, heading)
call("@WorldFloor", "WorldFloor", "Respawn", "Bike")
game.frames(40)
local shot = os.getenv("FW_SHOT") or (os.tmpname() .. ".png")
check(screenshot(shot), "the screenshot is written")
if not os.getenv("FW_SHOT") then os.remove(shot) end
local festive = 0
for py = 10, 300, 6 do
  for px = 200, 1080, 8 do
    local r, g, b = screenshot_pixel(px, py)
    -- Red, orange, yellow or purple: nothing in the sky is like that but the balloons.
    if (r > 180 and b < 120) or (r > 150 and g < 130 and b > 170) then festive = festive + 1 end
  end
end
check(festive >= 60, "the balloons show against the sky: " .. festive)
