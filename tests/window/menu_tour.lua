-- Every screen of the menu drawn in the window, in the order a new player meets them, kept as
-- menu_tour_NN_name.png in the working folder to be looked at. Each shot is taken once its
-- screen is up, and the 3D stage behind it has to show: a screen of one flat colour fails.
local n = 0
local function shot(name, path)
  game.frames(25)
  check(ui.visible(path), name .. " is up")
  n = n + 1
  local file = string.format("menu_tour_%02d_%s.png", n, name)
  check(screenshot(file), file .. " written")
end
-- A lit stage behind the see-through screens: two spots a third of the way down differ.
local function stage_shows(what)
  local r1, g1, b1 = screenshot_pixel(200, 250)
  local r2, g2, b2 = screenshot_pixel(1080, 420)
  check(math.abs(r1 - r2) + math.abs(g1 - g2) + math.abs(b1 - b2) > 30, what .. " shows the 3D stage behind it")
end

game.load_scene("menu")
shot("privacy", "MenuCanvas/PrivacyPolicy/Box/AcceptButton")
assert(ui.click("MainMenu", "privacypolicyaccept"))
shot("walkthrough", "MenuCanvas/MainPanel/PlayButton/Highlight")
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Achievement4Available", 1)
game.load_scene("menu")
shot("main", "MenuCanvas/MainPanel/PlayButton")
stage_shows("the main panel")
assert(ui.click("MainMenu", "Play"))
shot("modes", "MenuCanvas/ModeSelectionPanel/FreeRideButton")
assert(ui.click("MainMenu", "SelectMode", 1))
shot("shop", "MenuCanvas/VehicleSelectionPanel/DriveButton")
stage_shows("the shop")
assert(ui.click("VehicleSelection", "Next"))
shot("shop_locked", "MenuCanvas/VehicleSelectionPanel/BuyButton")
assert(ui.click("VehicleSelection", "Previous"))
assert(ui.click("VehicleSelection", "Continue"))
shot("levels", "MenuCanvas/LevelSelectionPanel/BackButton")
assert(ui.click("LevelSelection", "Back") and ui.click("VehicleSelection", "Back") and ui.click("MainMenu", "BackFromModes"))
assert(ui.click("MainMenu", "OpenSettings"))
shot("settings", "MenuCanvas/SettingsPanel/Box/BackButton")
assert(ui.click("Settings", "Back"))
assert(ui.click("MainMenu", "dailyreward"))
shot("daily", "MenuCanvas/DailyRewardPanel/CloseButton")
assert(ui.click("MainMenu", "CloseDailyReward"))
assert(ui.click("AchievementsManager", "OpenPanel"))
shot("achievements", "@AchievementsManager")
assert(ui.click("AchievementsManager", "ClosePanel"))
assert(ui.click("MainMenu", "OpenStore"))
shot("coins", "@CoinOffersPanel")
