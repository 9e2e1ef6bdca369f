-- The ride's screens as a player meets them, in both modes: the start panel and its control,
-- the countdown into the ride, the HUD's controls, pause and resume by the control and by
-- Escape, the one-more-respawn offer, and the complete and fail panels with every control they
-- offer. (Reads tests/scenarios/worlds: level 0 good, level 1 broken, a free-ride world.)

-- The visible bound controls as "Component.Operation" (and "(arg)" when bound with one).
local function shown()
  local set = {}
  for _, c in ipairs(ui.controls()) do
    local arg = c.arg
    if math.type(arg) == "float" and arg == math.floor(arg) then arg = math.tointeger(arg) end
    set[c.component .. "." .. c.operation .. (arg ~= nil and "(" .. tostring(arg) .. ")" or "")] = c.path
  end
  return set
end

local function expect(want, what)
  local set = shown()
  for _, name in ipairs(want) do check(set[name] ~= nil, what .. ": " .. name .. " is there") end
end

local function refuse(notWanted, what)
  local set = shown()
  for _, name in ipairs(notWanted) do check(set[name] == nil, what .. ": no " .. name) end
end

local riding = {"GameManager.Pause", "BikeCamera.BikeAccelForward(1)", "BikeCamera.BikeAccelBack(-1)",
                "BikeCamera.BikeSteer(-1)", "BikeCamera.BikeSteer(1)", "BikeCamera.BikeHandBrake(true)",
                "BikeCamera.BikeShift(true)", "BikeCamera.RestBike", "BikeCamera.CameraSwitch"}
local P = "GamePlayPanels/"

-- Level mode: the objective and START; nothing of the ride yet.
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
-- Every designer field of the ride controller is wired: a forgotten one is a ride that breaks
-- the first time it is needed.
local designer = {"pausePanel", "gameplayPanel", "missionCompletePanel", "missionFailPanel", "missionPanel",
  "missionPanelFreeMode", "livesCounterWatchVideo", "skipLevelObj", "vehiclesPrefabs", "levelsPrefabs", "dancingBicycles",
  "freeModePrefab", "checkPointSavedText", "unlockNextLevelText", "firstPosAnim", "nextButton", "adsCallerEnd",
  "progressBarImage", "freeModePos", "positionManager", "bikeCamera", "stars", "starYellow", "starGray", "timerText",
  "coinsTextGameplay", "coinsTextGameover", "levelCompleteRewardText", "coinsTextGameComplete", "livesCounterText",
  "objectiveText", "reasonText", "countText", "progressBars", "waterSplashPS", "waterFoamPS", "giftPSConfetti",
  "giftPSCoin", "arrowsMat", "arrowRed", "arrowGreen", "raceButton", "brakeButton", "leftButton", "rightButton",
  "nosButton", "brakeButtonTutorial", "leftButtonTutorial", "rightButtonTutorial", "nosButtonTutorial",
  "tutorialScreen", "tutorialButtons"}
for _, name in ipairs(designer) do
  local v = field.get("@GameManager", "GameManager", name)
  check(v ~= nil and (type(v) ~= "table" or #v > 0), "GameManager." .. name .. " is wired")
end
local counts = {stars = 3, progressBars = 3, tutorialButtons = 5, vehiclesPrefabs = 8, dancingBicycles = 8}
for name, n in pairs(counts) do
  check(#field.get("@GameManager", "GameManager", name) == n, "GameManager." .. name .. " holds " .. n)
end
-- Every bicycle of the shop, in shop order, each with its own celebration bicycle.
local rides = field.get("@GameManager", "GameManager", "vehiclesPrefabs")
local dancers = field.get("@GameManager", "GameManager", "dancingBicycles")
for i = 1, #rides do
  check(rides[i] == (i == 1 and "Bike" or "Bike" .. (i - 1)), "bicycle " .. (i - 1) .. " rides " .. tostring(rides[i]))
  check(dancers[i] == "DancingBike" .. (i - 1), "bicycle " .. (i - 1) .. " dances as " .. tostring(dancers[i]))
end
local levels = field.get("@GameManager", "GameManager", "levelsPrefabs")
check(levels[1] == "Level1", "level 0's template is offered")
check(field.get("@GameManager", "GameManager", "freeModePrefab") == "FreeRide", "so is the free-ride world")

check(obj.active(P .. "MissionPanel"), "the level's start panel is up")
check(ui.text(P .. "MissionPanel/Box/ObjectiveText") == "Finish first", "it shows the level's objective")
check(not obj.active("RidingHud"), "the HUD waits for the start")
expect({"GameManager.CountTextCoroutine"}, "start panel")
refuse({"GameManager.Pause", "GameManager.StartGame(0)"}, "start panel")

check(ui.click("GameManager", "CountTextCoroutine"), "START is pressed")
game.frames(2)
check(not ui.visible(P .. "MissionPanel/Box"), "the start box goes at once")
check(ui.click("GameManager", "CountTextCoroutine") == false, "START cannot start a second countdown")
check(ui.visible(P .. "CountText") and ui.text(P .. "CountText") == "3", "the countdown shows 3")
check(game.run_until(function() return obj.active("RidingHud") end, 5), "the ride starts after the countdown")
check(not obj.active(P .. "MissionPanel"), "the start panel is gone")
check(not obj.active(P .. "CountText"), "the countdown is gone")
expect(riding, "riding")
check(ui.visible("RidingHud/LivesText") and ui.visible("RidingHud/ProgressBarImage"), "lives and progress bars show")
check(not ui.visible("RidingHud/OneMoreLifeButton"), "no extra life is offered with lives left")

-- Pause and resume, by the control and by Escape.
check(ui.click("GameManager", "Pause"), "pause pressed")
game.frames(1)
check(obj.active(P .. "PausePanel") and not obj.active("RidingHud"), "the pause panel takes the HUD's place")
check(game.time_scale() == 0, "time stands still")
expect({"GameManager.Resume", "GameManager.Restart", "GameManager.Home"}, "pause panel")
check(ui.click("GameManager", "Resume"), "resume pressed")
game.frames(1)
check(not obj.active(P .. "PausePanel") and obj.active("RidingHud"), "back to the ride")
check(game.time_scale() == 1, "time runs again")
input.tap("Escape")
game.frames(2)
check(obj.active(P .. "PausePanel"), "Escape pauses")
input.tap("Escape")
game.frames(2)
check(not obj.active(P .. "PausePanel") and obj.active("RidingHud"), "Escape resumes")

-- The last life spent: the offer of one more respawn appears on the HUD.
field.set("@GameManager", "GameManager", "livesCounter", 1)
call("@GameManager", "GameManager", "ResetCar", 1)
game.frames(2)
expect({"GameManager.ResetCar(0)"}, "no lives left")
check(ui.text("RidingHud/LivesText") == "0", "the lives read 0")

-- First place: the complete panel with its stars, counters and every way on.
field.set("@GameManager", "GameManager", "finishCounter", 1)
call("@GameManager", "GameManager", "MissionComplete")
check(game.run_until(function() return obj.active(P .. "MissionCompletePanel") end, 8), "the complete panel comes up")
game.seconds(4)
expect({"GameManager.Home", "GameManager.Restart", "GameManager.Next"}, "complete panel")
for i = 0, 2 do
  check(obj.active(P .. "MissionCompletePanel/Box/Star" .. i), "star " .. i .. " shows")
  check(field.get(P .. "MissionCompletePanel/Box/Star" .. i, "Image", "sprite") == "star", "star " .. i .. " is earned")
end
check(obj.active(P .. "MissionCompletePanel/Box/FirstPosAnim"), "first place is celebrated")
check(not obj.active(P .. "MissionCompletePanel/Box/UnlockNextLevelText"), "no not-first notice")
local reward = P .. "MissionCompletePanel/Box/LevelCompleteRewardText"
check(game.run_until(function() return ui.text(reward) == "100" end, 4), "the reward counts up to 100: " .. ui.text(reward))

-- A fail: the fail panel with the skip offer, from a fresh ride.
check(ui.click("GameManager", "Restart"), "restart pressed")
check(game.run_until(function() return obj.active(P .. "MissionPanel") end, 2), "the ride starts afresh")
ui.click("GameManager", "CountTextCoroutine")
game.run_until(function() return obj.active("RidingHud") end, 5)
call("@GameManager", "GameManager", "MissionFail", 1)
check(game.run_until(function() return obj.active(P .. "MissionFailPanel") end, 3), "the fail panel comes up")
expect({"GameManager.Home", "GameManager.Restart", "GameManager.WatchVideoToSkipLevel"}, "fail panel")
check(ui.text(P .. "MissionFailPanel/Box/ReasonText") == "Out of lives", "a level's fail reason")

-- Free ride: its own start panel, straight into the ride, no lives or standings.
check(ui.click("GameManager", "Home"), "home pressed")
check(game.run_until(function() return game.active_scene() == "menu" end, 2), "home is the menu")
prefs.set_int("Mode", 0)
game.load_scene("GamePlay")
check(obj.active(P .. "MissionPanelFreeMode") and not obj.active(P .. "MissionPanel"), "the free ride's start panel is up")
expect({"GameManager.StartGame(0)"}, "free-ride panel")
refuse({"GameManager.CountTextCoroutine"}, "free-ride panel")
check(ui.click("GameManager", "StartGame", 0), "START is pressed")
game.frames(3)
check(obj.active("RidingHud"), "the ride starts at once")
expect(riding, "free riding")
check(not ui.visible("RidingHud/LivesText") and not ui.visible("RidingHud/ProgressBarImage"),
      "no lives or progress bars in free ride")
check(ui.text("RidingHud/TimerText") == "3:19", "the free ride counts down from 3:20")
call("@GameManager", "GameManager", "MissionFail", 0)
check(game.run_until(function() return obj.active(P .. "MissionFailPanel") end, 3), "the fail panel comes up")
expect({"GameManager.Home", "GameManager.Restart"}, "free-ride fail panel")
refuse({"GameManager.WatchVideoToSkipLevel"}, "free-ride fail panel")
check(ui.text(P .. "MissionFailPanel/Box/ReasonText") == "Time Up", "the free ride's time is up")
