-- The Sandbox drawn in a real window: the picture has sky above, ground below, the bicycle
-- in the middle, and is far from one flat colour.
game.load_scene("Sandbox")
game.frames(20)
local shot = os.tmpname() .. ".png"
check(screenshot(shot), "the screenshot is written")
local f = io.open(shot, "rb")
check(f ~= nil and f:read(8) == "\137PNG\r\n\26\n", "the file is a PNG")
if f then f:close() end
os.remove(shot)

local function px(x, y) local r, g, b = screenshot_pixel(x, y) return {r = r, g = g, b = b} end

-- Sky: blue leads, and it is bright.
for _, x in ipairs({100, 640, 1180}) do
  local p = px(x, 30)
  check(p.b > p.r and p.b > 150, string.format("sky at (%d, 30): %d %d %d", x, p.r, p.g, p.b))
end
-- Ground: grass beside the road is green, the road below the bicycle is grey, neither is sky.
local grass = px(60, 500)
check(grass.g > grass.r and grass.g > grass.b, string.format("grass at the lower left: %d %d %d", grass.r, grass.g, grass.b))
local road = px(640, 700)
check(math.abs(road.r - road.b) < 40 and road.r < 160, string.format("road at the bottom: %d %d %d", road.r, road.g, road.b))

-- Many distinct colours (shading, shadow, patterns, the bicycle) on a coarse grid.
local seen, distinct = {}, 0
for y = 0, 719, 12 do
  for x = 0, 1279, 12 do
    local p = px(x, y)
    local key = (p.r // 8) * 1024 + (p.g // 8) * 32 + (p.b // 8)
    if not seen[key] then seen[key] = true; distinct = distinct + 1 end
  end
end
check(distinct >= 40, "distinct colours on the grid: " .. distinct)

-- The rider's red jersey shows near the middle of the chase view.
local red = 0
for y = 200, 520, 4 do
  for x = 480, 800, 4 do
    local p = px(x, y)
    if p.r > 140 and p.g < 80 and p.b < 80 then red = red + 1 end
  end
end
check(red >= 20, "red pixels of the bicycle and rider near the middle: " .. red)

-- Ride for a few seconds with the on-screen pedal: the HUD's speed shows a number above 0, and
-- the HUD is drawn over the scene (the dial's dark face in the top-right corner).
prefs.set_int("TutorialShowed", 1)
check(ui.press("BikeCamera", "BikeAccelForward", 1), "the pedal takes a finger")
game.seconds(3)
local speed = tonumber(ui.text("SpeedText"))
check(speed ~= nil and speed > 0, "the HUD shows a speed above 0: " .. tostring(ui.text("SpeedText")))
ui.release("BikeCamera", "BikeAccelForward")
local again = os.tmpname() .. ".png"
check(screenshot(again), "a second screenshot while riding")
os.remove(again)
local dark = 0
for _, p in ipairs({px(1060, 160), px(1180, 160), px(1120, 100), px(1120, 220)}) do
  if p.b < 150 and p.r < 120 then dark = dark + 1 end
end
check(dark >= 3, "the dial's dark face is drawn over the sky (" .. dark .. " of 4 points)")
