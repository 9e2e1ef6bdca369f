-- The achievements list and the coins panel drawn in the window, kept as PNG files in the
-- working folder to be looked at: menu_main_badge.png, menu_achievements.png,
-- menu_achievements_claimed.png, menu_store.png.
-- A few pixels are read back: the badge is drawn as the menu opens, a claimable entry's button
-- is drawn in the list, and a claimed one is not.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Achievement1Claimed", 1)
prefs.set_int("Achievement4Available", 1)
ads.set_ready(1, "rewarded", false)

local function near(x, y, r, g, b, what)
  local pr, pg, pb = screenshot_pixel(x, y)
  local ok = math.abs(pr - r) < 40 and math.abs(pg - g) < 40 and math.abs(pb - b) < 40
  check(ok, string.format("%s at (%d, %d): (%d, %d, %d)", what, x, y, pr, pg, pb))
end
local orange, red, green = {255, 176, 32}, {225, 50, 50}, {60, 170, 90}

game.load_scene("menu")
game.frames(3)
check(screenshot("menu_main_badge.png"), "menu_main_badge.png written")
near(616, 486, red[1], red[2], red[3], "the badge on the ACHIEVEMENTS button")

ui.click("AchievementsManager", "OpenPanel")
game.frames(3)
check(screenshot("menu_achievements.png"), "menu_achievements.png written")
near(950, 425, orange[1], orange[2], orange[3], "entry 4's claim button")
near(950, 162, green[1], green[2], green[3], "entry 1's claimed mark")
near(950, 337, 36, 56, 86, "entry 3 has neither")

ui.click("AchievementsManager", "ClaimAchievement", 4)
game.frames(3)
check(screenshot("menu_achievements_claimed.png"), "menu_achievements_claimed.png written")
near(950, 425, green[1], green[2], green[3], "entry 4's mark once claimed")
ui.click("AchievementsManager", "ClosePanel")

ui.click("MainMenu", "OpenStore")
game.frames(3)
check(screenshot("menu_store.png"), "menu_store.png written")
near(240, 460, orange[1], orange[2], orange[3], "the first offer's watch button")
