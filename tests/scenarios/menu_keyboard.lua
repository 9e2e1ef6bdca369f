-- The menu and the ride from the keyboard alone: the ring shows on the first key, the arrows
-- move it, Return presses what it is on, Escape goes back and the ring comes back where it was
-- (the mode, bicycle, daily calendar, settings and privacy panels);
-- a locked control is skipped and a pointer hides the ring. On the ride the arrows steer while
-- the riding controls are up, and move the ring on the start and pause panels over them. The
-- walkthrough's dimming puts the controls under it out of reach.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")

local main = "MenuCanvas/MainPanel/"
local modes = "MenuCanvas/ModeSelectionPanel/"
-- A tapped key: down, up (a click lands on the up), and a frame for the screen it opens.
local function key(k)
  input.tap(k)
  game.frames(3)
end
local function on(path, what)
  check(ui.focused() == path, what .. " (the ring is on " .. tostring(ui.focused()) .. ")")
end

game.frames(2)
on(nil, "no ring before a key is used")
key("Down")
on(main .. "PlayButton", "the first key shows the ring on PLAY")
key("Down")
on(main .. "DailyRewardButton", "Down: the daily reward under it")
key("Down")
on(main .. "PrivacyButton", "Down: the link of the bottom row under it")
key("Left")
on(main .. "MoreGamesButton", "Left along the row")
key("Up")
on(main .. "DailyRewardButton", "Up from the row to a button above")
key("Up")
on(main .. "PlayButton", "Up to PLAY")

-- A locked control is passed over, as a finger could not press it either.
field.set(main .. "DailyRewardButton", "Button", "interactable", false)
key("Down")
on(main .. "Achievements/AchievementsButton", "Down skips the locked daily reward")
field.set(main .. "DailyRewardButton", "Button", "interactable", true)
key("Up")
on(main .. "PlayButton", "back on PLAY")

-- A touch hides the ring; the next key shows it again where it was, without moving it.
input.touch_down(0, 640, 40)
game.frames(1)
input.touch_up(0)
game.frames(1)
on(nil, "a touch hides the ring")
key("Return")
on(main .. "PlayButton", "a key shows it again and does not press")
check(ui.visible(main .. "PlayButton"), "still on the main panel")

-- PLAY, then free ride, by the keys; Escape back, the ring on what opened each screen.
key("Return")
check(ui.visible(modes .. "FreeRideButton"), "Return on PLAY shows the mode panel")
on(modes .. "FreeRideButton", "the mode panel's first control takes the ring")
key("Right")
on(modes .. "CareerModeButton", "Right: the level mode")
key("Left")
on(modes .. "FreeRideButton", "Left: back to free ride")
key("Return")
check(ui.visible("MenuCanvas/VehicleSelectionPanel/BackButton"), "Return on FREE RIDE shows the bicycle screen")
check(prefs.get_int("Mode") == 0, "free ride chosen")
key("Escape")
check(ui.visible(modes .. "FreeRideButton"), "Escape leads back to the mode panel")
on(modes .. "FreeRideButton", "the ring where it was")
key("Escape")
check(ui.visible(main .. "PlayButton") and not ui.visible(modes .. "FreeRideButton"), "and Escape to the main panel")
on(main .. "PlayButton", "the ring back on PLAY")

-- The daily calendar: the ring on today's claim, Return claims, Escape closes.
key("Down")
key("Return")
on("MenuCanvas/DailyRewardPanel/DailyCalendar/Day1/Claim", "the calendar opens with the ring on today's claim")
local coins = prefs.get_int("Coins")
key("Return")
check(prefs.get_int("Coins") > coins, "Return claims the day: " .. coins .. " -> " .. prefs.get_int("Coins"))
on("MenuCanvas/DailyRewardPanel/CloseButton", "the claimed control goes; the ring to the panel's close")
key("Escape")
on(main .. "DailyRewardButton", "Escape closes the calendar, the ring back on its button")

-- The settings panel: the first setting takes the ring (not the corner's close), Return changes
-- it, Escape leaves.
key("Down")
key("Left")
key("Left")
key("Left")
on(main .. "SettingsButton", "along the bottom row to SETTINGS")
key("Return")
on("MenuCanvas/SettingsPanel/Box/QualityLeftButton", "settings open on the graphics choice")
local quality = ui.text("MenuCanvas/SettingsPanel/Box/QualityText")
key("Return")
check(ui.text("MenuCanvas/SettingsPanel/Box/QualityText") ~= quality, "Return changes the graphics setting")
key("Escape")
on(main .. "SettingsButton", "Escape leaves the settings")
key("Up")
on(main .. "Achievements/AchievementsButton", "Up from the corner to the button above it")
key("Up")
on(main .. "PlayButton", "and on up to PLAY")

-- Into the free ride: the start panel's START by Return.
key("Return")
key("Return")
check(ui.click("VehicleSelection", "Continue"), "DRIVE")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 4), "the ride opens")
game.frames(30)
local G = "@GameManager"
local function gm(name) return field.get(G, "GameManager", name) end
check(ui.focused() ~= nil and ui.focused():find("MissionPanelFreeMode/Box/StartButton", 1, true),
      "the start panel's START has the ring (" .. tostring(ui.focused()) .. ")")
key("Return")
check(obj.active(gm("gameplayPanel")), "Return on START starts the ride")

-- Riding: the arrows are the bicycle's, and no ring shows.
input.key_down("Up")
game.seconds(1.5)
input.key_up("Up")
game.frames(1)
check(field.get(gm("bicycleObj"), "BikeControl", "speed") > 3, "Up pedals")
key("Left")
key("Down")
on(nil, "no ring while the ride can be steered")
check(not gm("isPaused"), "and the arrows did not pause or press anything")

-- Paused by Escape: the panel's controls by the arrows, RESUME by Return.
local pause = "GamePlayPanels/PausePanel/Box/"
key("Escape")
check(gm("isPaused"), "Escape pauses")
on(pause .. "ResumeButton", "RESUME has the ring")
key("Down")
on(pause .. "RestartButton", "Down: RESTART")
key("Up")
on(pause .. "ResumeButton", "Up: RESUME")
key("Return")
check(not gm("isPaused") and game.time_scale() == 1, "Return on RESUME rides on")
on(nil, "the ring goes with the panel")

-- The pad: d-pad and A on the panel, B back to the ride.
key("Escape")
key("PadDpadDown")
on(pause .. "RestartButton", "the d-pad moves the ring")
key("PadDpadUp")
key("PadB")
check(not gm("isPaused"), "the pad's B goes back to the ride")

-- And home by the keys.
key("Escape")
key("Up")
on(pause .. "HomeButton", "Up from RESUME wraps to MENU")
key("Return")
game.frames(2)
check(game.active_scene() == "menu", "MENU by Return goes home")
on(main .. "PlayButton", "keys in use: the menu comes up with the ring on PLAY")

-- The walkthrough dims everything but PLAY and the corner buttons: Down passes over the daily
-- reward and the links under the dimming.
prefs.set_int("TutorialShowed", 0)
game.load_scene("menu")
game.frames(3)
on(main .. "PlayButton", "the walkthrough's PLAY")
check(not ui.click("MainMenu", "dailyreward"), "the daily reward is under the dimming")
key("Down")
on(main .. "ExitButton", "Down skips the covered controls below PLAY")
key("Up")
on(main .. "PlayButton", "and Up comes back")

-- A first start: the privacy prompt over everything has the ring on ACCEPT, and Return accepts.
prefs.delete("PRIVACYPOLICEY")
game.load_scene("menu")
game.frames(3)
on("MenuCanvas/PrivacyPolicy/Box/AcceptButton", "the privacy prompt's ACCEPT")
key("Return")
check(prefs.get_int("PRIVACYPOLICEY") == 1 and not ui.visible("MenuCanvas/PrivacyPolicy"), "accepted by Return")
check(#log.lines("error") == 0, "nothing went wrong")
