-- The far end of the Sandbox in the chase view: the fence across the road and the bank rising
-- behind it fill the view where the world used to stop at the sky.
game.load_scene("Sandbox")
call("@WorldFloor", "WorldFloor", "SetRespawnPoint", {x = 0, y = 0, z = 585}, 0)
call("@WorldFloor", "WorldFloor", "Respawn", "Bike")
game.frames(40)
local shot = os.getenv("FW_SHOT") or (os.tmpname() .. ".png")
check(screenshot(shot), "the screenshot is written")
if not os.getenv("FW_SHOT") then os.remove(shot) end

local function px(x, y) local r, g, b = screenshot_pixel(x, y) return r, g, b end
for _, x in ipairs({300, 640, 900}) do
  local r, g, b = px(x, 150)
  check(g > r and g > b, string.format("bank, not sky, above the fence at (%d, 150): %d %d %d", x, r, g, b))
end

-- The fence's posts: brown wood in a band across the view at the end of the road.
local posts = 0
for y = 200, 330, 2 do
  for x = 0, 1279, 4 do
    local r, g, b = px(x, y)
    if r > g + 15 and g > b + 10 and r < 170 then posts = posts + 1 end
  end
end
check(posts >= 30, "brown fence posts across the view: " .. posts)
