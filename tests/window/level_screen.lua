-- The level screen drawn in the 1280 x 720 window, kept as PNG files in the working folder to be
-- looked at: level_screen.png (three levels open, the ones not made yet saying SOON) and
-- level_screen_walkthrough.png (the first run: all dimmed but level 1).
-- Level buttons are 140 x 100 in a 5 x 4 grid; a spot at the left of a button misses its number.
local function spot(j)
  local col, row = j % 5, j // 5
  return 640 + (col - 2) * 164 - 55, 220 + row * 120 + 30
end
local function orange(j)
  local r, g, b = screenshot_pixel(spot(j))
  return r > 200 and g > 130 and g < 210 and b < 90
end
local function bright(j)
  local r, g, b = screenshot_pixel(spot(j))
  return r + g + b > 250
end
local function open_levels()
  game.load_scene("menu")
  assert(ui.click("MainMenu", "Play"))
  assert(ui.click("MainMenu", "SelectMode", 1))
  assert(ui.click("VehicleSelection", "Continue"))
  game.frames(30)
end

prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
prefs.set_int("LevelsUnlocked", 2)
open_levels()
check(screenshot("level_screen.png"), "level_screen.png written")
check(orange(0) and orange(2), "open levels in the button colour")
check(not orange(3) and not orange(19), "locked levels greyed")
check(bright(3) and bright(19), "but still readable")

prefs.delete_all()
prefs.set_int("PRIVACYPOLICEY", 1)
open_levels()
check(screenshot("level_screen_walkthrough.png"), "level_screen_walkthrough.png written")
check(orange(0), "the walkthrough's level 1 is drawn over the dimming")
check(not bright(1) and not bright(5), "the rest is dimmed")
