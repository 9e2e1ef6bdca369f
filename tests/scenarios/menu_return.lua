-- Back from a ride the menu is made afresh: time runs, browsing starts again at the first
-- bicycle, and the balance shown is the one the ride left.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
local DB = "@DatabaseManager"
local function browsing() return field.get(DB, "DatabaseManager", "currentVehicle") end

check(ui.click("MainMenu", "Play") and ui.click("MainMenu", "SelectMode", 0), "free ride")
check(ui.click("VehicleSelection", "Next") and ui.click("VehicleSelection", "Next"), "browse to the third bicycle")
check(browsing() == 2, "browsing the third bicycle")
call(DB, "DatabaseManager", "SetVehicleUnlocked", 2)
game.load_scene("menu")
check(browsing() == 0, "a new menu starts browsing at the first bicycle")

check(ui.click("MainMenu", "Play") and ui.click("MainMenu", "SelectMode", 0), "free ride again")
check(ui.click("VehicleSelection", "Next") and ui.click("VehicleSelection", "Next"), "the third bicycle, owned now")
check(ui.click("VehicleSelection", "Continue"), "DRIVE")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 4), "the ride opens")
check(field.get("@GameManager", "GameManager", "currentVehicle") == 2, "on the bicycle browsed to")
check(ui.click("GameManager", "StartGame", 0), "START")
game.seconds(1)
call(DB, "DatabaseManager", "AddCoins", 700)
local balance = call(DB, "DatabaseManager", "GetCoins")
check(ui.click("GameManager", "Pause"), "pause")
check(game.time_scale() == 0, "the paused ride stands")
check(ui.click("GameManager", "Home"), "home")
check(game.run_until(function() return game.active_scene() == "menu" end, 3), "back at the menu")
check(game.time_scale() == 1, "time runs in the menu")
check(browsing() == 0, "browsing starts at the first bicycle")
check(ui.text("MenuCanvas/MainPanel/CoinsText") == tostring(balance), "the balance the ride left: " .. balance)
