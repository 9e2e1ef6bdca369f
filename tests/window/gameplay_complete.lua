-- The complete panel of a first place, drawn in the window: three yellow stars over the dark
-- box, the NEXT control in its row; and the HUD's progress strip while riding. The waits are
-- long: a busy machine draws slowly, and the ride's clock then runs behind the real one.
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
ui.click("GameManager", "CountTextCoroutine")
check(game.run_until(function() return obj.active("RidingHud") end, 40), "the ride starts")
game.frames(5)

local shot = os.tmpname() .. ".png"
local function px(x, y) local r, g, b = screenshot_pixel(x, y) return r, g, b end
local function dark(x, y) local r, g, b = px(x, y) return r < 90 and g < 90 and b < 110 end

-- The progress strip is a dark band at the bottom centre, between steering and pedals; its
-- edges beside the bars are the box's own colour.
check(screenshot(shot), "the riding screenshot is written")
check(dark(428, 640) and dark(852, 640), "the progress strip is drawn at the bottom centre")

field.set("@GameManager", "GameManager", "finishCounter", 1)
call("@GameManager", "GameManager", "MissionComplete")
local stars = "GamePlayPanels/MissionCompletePanel/Box/Star2"
check(game.run_until(function() return obj.active(stars) end, 60), "the third star shows")
game.frames(5)
check(screenshot(shot), "the complete panel's screenshot is written")

-- Star centres: the box's top is 40 px down, the stars 112 px under it, 130 px apart.
for i, x in ipairs({510, 640, 770}) do
  local r, g, b = px(x, 210)
  check(r > 200 and g > 150 and b < 110, string.format("star %d is yellow: %d %d %d", i, r, g, b))
end
check(dark(300, 130), "the box behind them is dark")
-- NEXT is the middle of the button row, in the orange of the panels' controls.
local r, g, b = px(640, 600)
check(r > 200 and g > 140 and b < 90, string.format("NEXT is drawn: %d %d %d", r, g, b))
os.remove(shot)
