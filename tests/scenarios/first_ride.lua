-- A first-time player's way from the menu onto the bicycle: accept the privacy prompt, PLAY,
-- FREE RIDE, DRIVE, START; the walkthrough of the controls comes first, paged with Enter, and
-- once it is closed the bicycle answers the pedal in the free-ride park.
local B = "@BikeControl"
local G = "@GameManager"
game.load_scene("menu")
check(field.static("MainMenu", "isTutorial") == true, "a new player's walkthrough is due")
check(ui.click("MainMenu", "privacypolicyaccept"), "the privacy prompt is accepted")
check(ui.click("MainMenu", "Play"), "PLAY")
check(ui.click("MainMenu", "SelectMode", 0), "FREE RIDE")
check(ui.click("VehicleSelection", "Continue"), "DRIVE")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 5), "the free ride opens")
game.frames(30)
check(ui.click("GameManager", "StartGame", 0), "START")
local pages = field.get(G, "GameManager", "tutorialButtons")
check(obj.active(pages[1]), "the walkthrough's first page is on show")
input.key_down("Up")
game.seconds(1)
input.key_up("Up")
check(field.get(B, "BikeControl", "speed") < 1, "the pedal key does nothing before the walkthrough is closed")
for page = 1, 5 do
  check(obj.active(pages[page]), "page " .. (page - 1) .. " on show")
  input.tap("Return")
  game.frames(2)
end
check(field.static("MainMenu", "isTutorial") == false, "Enter on the last page closes the walkthrough")
input.key_down("Up")
game.seconds(3)
input.key_up("Up")
local speed = field.get(B, "BikeControl", "speed")
check(speed > 20, "the pedal key moves the bicycle (speed " .. speed .. ")")
game.load_scene("menu")
check(field.static("MainMenu", "isTutorial") == false, "back at the menu the walkthrough is done")
