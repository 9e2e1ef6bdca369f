-- The main menu's rating pop-up drawn in the window, kept as menu_rating_popup.png and
-- menu_rating_cross.png in the working folder: first without its close cross, then with it
-- in the box's top-right corner.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
prefs.set_string("CanshowCustomPopup", "YES")
game.load_scene("menu")
game.frames(5)

-- Just inside the cross's corner, clear of its label.
local function cross_drawn()
  local r, g, b = screenshot_pixel(940, 192)
  return math.abs(r - 60) < 12 and math.abs(g - 150) < 12 and math.abs(b - 220) < 12
end

check(screenshot("menu_rating_popup.png"), "the pop-up is drawn")
check(not cross_drawn(), "without its cross at first")
game.run_until(function() return obj.active("MenuCanvas/RatingPopup/IncentiveRating/Box/Cross") end, 30)
game.frames(2)
check(screenshot("menu_rating_cross.png"), "the pop-up with its cross is drawn")
check(cross_drawn(), "the cross shows in the box's corner")
