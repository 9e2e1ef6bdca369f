-- A new player's first run, pressing what a player presses: the privacy prompt, the menu's
-- walkthrough to level 1, the ride's pages, RIDE!, then each stop's page on the way down, to the
-- finish; the ride after it and the menu are ordinary ones.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

-- A fresh install: the privacy prompt first, then the walkthrough's highlights lead the way.
game.load_scene("menu")
check(obj.active("MenuCanvas/PrivacyPolicy"), "a fresh install asks about privacy first")
check(ui.click("MainMenu", "privacypolicyaccept"), "ACCEPT")
check(not obj.active("MenuCanvas/PrivacyPolicy"), "and the prompt goes")
check(field.static("MainMenu", "isTutorial") == true, "the walkthrough is due")
check(obj.active("MenuCanvas/MainPanel/PlayButton/Highlight"), "PLAY is highlighted")
check(not ui.interactable("MenuCanvas/MainPanel/SettingsButton"), "settings wait until the walkthrough is done")
check(not ui.click("MainMenu", "OpenSettings"), "and the dimming keeps them out of reach")
check(ui.click("MainMenu", "Play"), "PLAY")
check(obj.active("MenuCanvas/ModeSelectionPanel/CareerModeButton/Highlight"), "the level mode is highlighted")
check(ui.click("MainMenu", "SelectMode", 1), "LEVELS")
check(ui.click("VehicleSelection", "Continue"), "DRIVE on the first bicycle")
check(ui.click("LevelSelection", "SelectLevel", 0), "level 1, highlighted above the dimming")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 5), "the first ride opens")
check(field.static("MainMenu", "isTutorial") == true and prefs.get_int("Mode") == 1, "a tutorial ride of level 1")
assert(ride.start(), "START and the countdown")

local steps = {"TutorialButton1Clicked", "TutorialButton2Clicked", "TutorialButton3Clicked", "TutorialButton4Clicked"}
for i, step in ipairs(steps) do check(ui.click("GameManager", step), "GOT IT on page " .. (i - 1)) end
check(ui.click("GameManager", "TutorialButton5Clicked"), "RIDE! on the last page")
check(field.static("MainMenu", "isTutorial") == false and prefs.get_int("TutorialShowed") == 1,
      "the walkthrough is closed and remembered")

-- Down the course: each stop shows the page of the control to use there, and its GOT IT rides on.
ride.autopilot(true)
local pageAtStop, glowAtStop = {}, {}
local HIGHLIGHTS = {brake = "brakeButtonTutorial", right = "rightButtonTutorial", left = "leftButtonTutorial",
                    boost = "nosButtonTutorial"}
for stop = 1, 4 do
  local stopped = game.run_until(function() return game.time_scale() == 0 end, 40)
  check(stopped, "stop " .. stop .. " freezes the ride")
  if not stopped then break end
  for i, p in ipairs(gm("tutorialButtons")) do if obj.active(p) then pageAtStop[stop] = i - 1 end end
  for name, h in pairs(HIGHLIGHTS) do if obj.active(gm(h)) then glowAtStop[stop] = name end end
  game.seconds(1)  -- a player reads the page
  check(ui.click("GameManager", steps[stop + 1] or "TutorialButton5Clicked"), "GOT IT at stop " .. stop)
  check(game.time_scale() == 1, "and the ride goes on")
end
check(table.concat(pageAtStop, ",") == "1,2,3,4", "the stops show pages 1 to 4: " .. table.concat(pageAtStop, ","))
check(table.concat(glowAtStop, ",") == "brake,right,left,boost",
      "and highlight brake, right, left, boost: " .. table.concat(glowAtStop, ","))
check(game.run_until(function() return obj.active(gm("missionCompletePanel")) end, 200), "level 1 is finished")
check(game.time_scale() == 1, "never left frozen")

-- The next ride is an ordinary one.
check(ui.click("GameManager", "Restart"), "RESTART")
game.frames(5)
check(obj.count("CarTutorial") == 0 and not obj.active(gm("tutorialScreen")), "no tutorial on the next ride")
check(field.get(gm("raceButton"), "Button", "interactable"), "its controls are free from the start")
game.load_scene("menu")
check(field.static("MainMenu", "isTutorial") == false, "nor at the menu")
check(not obj.active("MenuCanvas/PrivacyPolicy") and not obj.active("MenuCanvas/MainPanel/TutorialScreen"),
      "the menu comes back with no prompt and no dimming")
check(ui.click("MainMenu", "OpenSettings"), "and settings open")
