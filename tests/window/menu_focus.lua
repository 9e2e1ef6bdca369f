-- The keyboard focus drawn: no ring before a key is used, then a white ring with a dark rim
-- around PLAY, clear of the button on the blue backdrop; kept as menu_focus.png (main panel)
-- and menu_focus_modes.png (the mode panel, the ring on the level mode) to be looked at.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
game.frames(5)

-- PLAY is 360 x 120 in the middle, its top edge at y 320: the ring runs 6 pixels above it.
local function at(x, y)
  local r, g, b = screenshot_pixel(x, y)
  return r, g, b
end
local function white(r, g, b) return r > 235 and g > 235 and b > 235 end

check(screenshot("menu_nofocus.png"), "the menu drawn")
local r, g, b = at(640, 314)
check(not white(r, g, b) and b > r, "no ring before a key: the backdrop above PLAY (" .. r .. "," .. g .. "," .. b .. ")")

input.tap("Down")
game.frames(3)
check(ui.focused() == "MenuCanvas/MainPanel/PlayButton", "the ring is on PLAY")
check(screenshot("menu_focus.png"), "the menu with the ring drawn")
r, g, b = at(640, 314)
check(white(r, g, b), "white above PLAY's top edge (" .. r .. "," .. g .. "," .. b .. ")")
r, g, b = at(454, 380)
check(white(r, g, b), "and left of its left edge (" .. r .. "," .. g .. "," .. b .. ")")
r, g, b = at(640, 380)
check(r > 200 and g > 120 and b < 90, "the button itself keeps its orange (" .. r .. "," .. g .. "," .. b .. ")")

input.tap("Return")
game.frames(3)
input.tap("Right")
game.frames(3)
check(ui.focused() == "MenuCanvas/ModeSelectionPanel/CareerModeButton", "the ring on the level mode")
check(screenshot("menu_focus_modes.png"), "the mode panel with the ring drawn")
