-- A first-time player's way from the menu onto the bicycle: accept the privacy prompt, PLAY,
-- FREE RIDE, DRIVE, START, and the bicycle answers the pedal in the free-ride park. The
-- walkthrough is still due for the guided ride later.
local B = "@BikeControl"
game.load_scene("menu")
check(field.static("MainMenu", "isTutorial") == true, "a new player's walkthrough is due")
check(ui.click("MainMenu", "privacypolicyaccept"), "the privacy prompt is accepted")
check(ui.click("MainMenu", "Play"), "PLAY")
check(ui.click("MainMenu", "SelectMode", 0), "FREE RIDE")
check(ui.click("VehicleSelection", "Continue"), "DRIVE")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 5), "the free ride opens")
game.frames(30)
check(ui.click("GameManager", "StartGame", 0), "START")
input.key_down("Up")
game.seconds(3)
input.key_up("Up")
local speed = field.get(B, "BikeControl", "speed")
check(speed > 20, "the pedal key moves the bicycle (speed " .. speed .. ")")
game.load_scene("menu")
check(field.static("MainMenu", "isTutorial") == true, "back at the menu the walkthrough is still due")
