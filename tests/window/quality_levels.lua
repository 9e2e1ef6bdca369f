-- Each engine quality index draws the scene: sky, ground and bicycle at all three. Xvfb draws
-- with a software rasteriser, where an index costs a class less: 0 and 1 (the default, which
-- the panel's Low and Medium select) draw the 3D at half size, stretched, with blob shadows;
-- 2 (High) the full look with the shadow map.
check(not prefs.has("QualityLevel") and game.quality() == 1, "a first start saves nothing and draws at index 1")

prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
check(ui.click("MainMenu", "OpenSettings"), "settings open")
game.frames(1)
check(ui.text("QualityText") == "Medium" and game.quality() == 1, "the panel opens at medium, index 1")

game.load_scene("Sandbox")
local function px(x, y) local r, g, b = screenshot_pixel(x, y) return {r = r, g = g, b = b} end
local function shot(name)
  local path = os.tmpname() .. "-" .. name .. ".png"
  check(screenshot(path), "screenshot at " .. name)
  os.remove(path)
end
-- Mean brightness of the road left of and below the bicycle, where the sun throws its shadow.
local function shadow_box()
  local sum, n = 0, 0
  for y = 480, 550, 5 do
    for x = 470, 600, 5 do
      local p = px(x, y)
      sum, n = sum + p.r + p.g + p.b, n + 1
    end
  end
  return sum / n / 3
end
-- Pairs of neighbouring road pixels (an even column and the next) of the same colour.
local function paired_columns()
  local same, n = 0, 0
  for y = 620, 700, 4 do
    for x = 440, 560, 2 do
      local a, b = px(x, y), px(x + 1, y)
      if a.r == b.r and a.g == b.g and a.b == b.b then same = same + 1 end
      n = n + 1
    end
  end
  return same / n
end

local names = {[0] = "index 0", "index 1", "index 2"}
local road = {}
for q = 0, 2 do
  local name = names[q]
  game.set_quality(q)
  game.frames(10)
  shot(name)
  for _, x in ipairs({100, 640, 1180}) do
    local p = px(x, 30)
    check(p.b > p.r and p.b > 150, string.format("%s: sky at (%d, 30): %d %d %d", name, x, p.r, p.g, p.b))
  end
  local grass = px(60, 500)
  check(grass.g > grass.r and grass.g > grass.b, string.format("%s: grass %d %d %d", name, grass.r, grass.g, grass.b))
  local red = 0
  for y = 200, 520, 4 do
    for x = 480, 800, 4 do
      local p = px(x, y)
      if p.r > 140 and p.g < 80 and p.b < 80 then red = red + 1 end
    end
  end
  check(red >= 20, name .. ": red pixels of the bicycle and rider: " .. red)
  road[q] = shadow_box()
  local paired = paired_columns()
  if q <= 1 then
    check(paired > 0.97, string.format("%s: the 3D is stretched from half size (%.2f of pairs alike)", name, paired))
  else
    check(paired < 0.8, string.format("%s: the 3D is drawn at full size (%.2f of pairs alike)", name, paired))
  end
end
-- Without a shadow map the blob lies under the bicycle itself; the map's shadow darkens the road.
check(road[2] < road[0] - 8, string.format("index 2: the bicycle's shadow on the road (%.1f, without it %.1f)",
  road[2], road[0]))
