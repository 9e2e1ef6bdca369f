-- The first ride's tutorial on level 1: the walkthrough over the standing bicycle, closing it,
-- and the four stops along the course that freeze the ride at the control to use next.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm
local CONTROLS = {"raceButton", "brakeButton", "leftButton", "rightButton", "nosButton"}
local HIGHLIGHTS = {"brakeButtonTutorial", "rightButtonTutorial", "leftButtonTutorial", "nosButtonTutorial"}

--- A level-1 ride as the menu leaves it: with the walkthrough due on a new player's first run.
local function openLevel1(firstRun)
  prefs.delete_all()
  prefs.set_int("PRIVACYPOLICEY", 1)
  if not firstRun then prefs.set_int("TutorialShowed", 1) end
  game.load_scene("menu")
  prefs.set_int("Mode", 1)
  prefs.set_int("CurrentLevel", 0)
  game.load_scene("GamePlay")
  assert(game.active_scene() == "GamePlay", "level 1 opens")
end

local function controlsInteractable()
  local n = 0
  for _, c in ipairs(CONTROLS) do if field.get(gm(c), "Button", "interactable") then n = n + 1 end end
  return n
end

local function pagesShown()
  local shown = {}
  for i, p in ipairs(gm("tutorialButtons")) do if obj.active(p) then shown[#shown + 1] = i - 1 end end
  return table.concat(shown, ",")
end

local function highlightsShown()
  local shown = {}
  for _, h in ipairs(HIGHLIGHTS) do if obj.active_self(gm(h)) then shown[#shown + 1] = h end end
  return table.concat(shown, ",")
end

local function rivalPositions()
  local out = {}
  for _, r in ipairs(ride.rivals()) do out[#out + 1] = {obj.position(r)} end
  return out
end

local function rivalsMovedFrom(before)
  local moved = 0
  for i, r in ipairs(ride.rivals()) do
    local x, y, z = obj.position(r)
    if ride.distance(x, y, z, table.unpack(before[i])) > 1 then moved = moved + 1 end
  end
  return moved
end

--- Rides on with the autopilot until a tutorial stop freezes the ride; false if none does in max_s.
local function rideToStop(max_s)
  ride.autopilot(true)
  return game.run_until(function() return game.time_scale() == 0 end, max_s or 40)
end

-- A ride without the walkthrough: no tutorial handler on the bicycle, and riding through the
-- course's tutorial volumes never stops the ride.
openLevel1(false)
check(field.static("MainMenu", "isTutorial") == false, "no walkthrough once it was shown")
check(obj.count("CarTutorial") == 0, "no tutorial handler on an ordinary ride's bicycle")
check(#obj.tagged("Tutorial") == 4, "level 1 carries four tutorial volumes")
check(controlsInteractable() == 5 and not obj.active(gm("tutorialScreen")), "controls free, no overlay")
assert(ride.start())
ride.autopilot(true)
local frozen = false
game.run_until(function()
  frozen = frozen or game.time_scale() ~= 1
  local _, _, z = obj.position(ride.bike())
  return z > 60
end, 30)
local _, _, z = obj.position(ride.bike())
check(z > 60 and not frozen, "the first two volumes pass without a stop (z " .. z .. ")")
check(gm("tutorialCounter") == 0 and obj.active("TutorialBrake") and obj.active("TutorialRight"),
      "they are left as they were")

-- A tutorial ride: the controls locked, the first page on show; after the countdown the timer
-- runs but the rivals stand.
openLevel1(true)
check(field.static("MainMenu", "isTutorial") == true, "a new player's walkthrough is due")
check(obj.count("CarTutorial") == 1, "the bicycle keeps its tutorial handler")
check(controlsInteractable() == 0, "the five riding controls are locked")
check(obj.active(gm("tutorialScreen")) and pagesShown() == "0", "the overlay shows page 0")
local rivalsAtStart = rivalPositions()
assert(ride.start())
game.seconds(3)
check(ui.text(gm("timerText")) ~= "0:00", "the timer runs: " .. ui.text(gm("timerText")))
check(rivalsMovedFrom(rivalsAtStart) == 0, "the rivals stand")
ui.press("BikeCamera", "BikeAccelForward", 1)
game.frames(10)
check(field.get("@BikeControl", "BikeControl", "accelFwd") == 0, "the pedal does nothing yet")
ui.release("BikeCamera", "BikeAccelForward")

-- The last page's step alone stores the key but leaves the controls locked; closing frees them,
-- clears the flag and lets the rivals go.
call(ride.G, "GameManager", "TutorialButton5Clicked")
check(prefs.get_int("TutorialShowed") == 1, "the last page stores TutorialShowed")
check(not obj.active(gm("tutorialScreen")), "and hides the overlay")
check(controlsInteractable() == 0 and field.static("MainMenu", "isTutorial") == true,
      "but the controls stay locked and the flag set")
game.seconds(2)
check(rivalsMovedFrom(rivalsAtStart) == 0, "the rivals still stand")
prefs.set_int("TutorialShowed", 0)
call(ride.G, "GameManager", "CloseTutorial")
check(controlsInteractable() == 5, "closing frees the five controls")
check(field.static("MainMenu", "isTutorial") == false, "clears the flag")
check(prefs.get_int("TutorialShowed") == 1, "stores TutorialShowed")
game.seconds(2)
check(rivalsMovedFrom(rivalsAtStart) == 2, "and the rivals go")

-- A second close (a skip at a stop) leaves a rival under way where it is.
local rivalsUnderWay = rivalPositions()
call(ride.G, "GameManager", "CloseTutorial")
game.frames(1)
local back = 0
for i, r in ipairs(ride.rivals()) do
  local x, y, z = obj.position(r)
  if ride.distance(x, y, z, table.unpack(rivalsAtStart[i])) < 1 then back = back + 1 end
end
check(back == 0, "no rival goes back to its start on a second close")

-- The walkthrough's pages, each step showing one more control and the next page.
openLevel1(true)
assert(ride.start())
for _, c in ipairs({"brakeButton", "leftButton", "rightButton", "nosButton"}) do obj.set_active(gm(c), false) end
local steps = {
  {shows = "brakeButton", pages = "1"}, {shows = "leftButton", pages = "2"}, {shows = "rightButton", pages = "3"},
  {shows = "nosButton", pages = "4"}, {shows = "nosButton", pages = ""},
}
for n, step in ipairs(steps) do
  check(ui.click("GameManager", "TutorialButton" .. n .. "Clicked"), "page " .. (n - 1) .. "'s control")
  check(obj.active_self(gm(step.shows)) and pagesShown() == step.pages,
        "step " .. n .. " shows " .. step.shows .. " and pages {" .. step.pages .. "}: {" .. pagesShown() .. "}")
end
check(not obj.active(gm("tutorialScreen")) and controlsInteractable() == 5, "RIDE! ends and closes the walkthrough")

-- The stops: the first freezes the ride with the brake highlighted and page 1, its page's
-- control lets it go; the second highlights steering right with page 2, and pressing that very
-- control lets it go. A pause at a stop does not let it go.
openLevel1(true)
assert(ride.start())
call(ride.G, "GameManager", "CloseTutorial")
check(rideToStop(), "the first volume stops the ride")
check(highlightsShown() == "brakeButtonTutorial" and pagesShown() == "1" and obj.active(gm("tutorialScreen")),
      "brake highlighted, page 1: " .. highlightsShown() .. " / " .. pagesShown())
check(not obj.active("TutorialBrake") and gm("tutorialCounter") == 1, "the volume is spent")
local clock = ui.text(gm("timerText"))
game.seconds(2)
check(ui.text(gm("timerText")) == clock, "the timer stands while frozen")
check(ui.click("GameManager", "Pause") and ui.click("GameManager", "Resume"), "pause and resume at the stop")
check(game.time_scale() == 0, "the stop still holds the ride")
check(ui.click("GameManager", "TutorialButton2Clicked"), "the page's control")
check(game.time_scale() == 1 and highlightsShown() == "" and not obj.active(gm("tutorialScreen")),
      "lets the ride go, the highlight and page gone")
check(rideToStop(), "the second volume stops the ride")
check(highlightsShown() == "rightButtonTutorial" and pagesShown() == "2", "steer right highlighted, page 2")
ride.autopilot(false)
check(ui.press("BikeCamera", "BikeSteer", 1), "the highlighted control takes the finger")
check(game.time_scale() == 1 and highlightsShown() == "", "and lets the ride go")
game.frames(5)
check(field.get("@BikeControl", "BikeControl", "steerAmount") == 1, "with the steering held")
ui.release("BikeCamera", "BikeSteer")

-- A fifth volume only counts: with four stops behind, the next one leaves the ride running.
field.set(ride.G, "GameManager", "tutorialCounter", 4)
ride.autopilot(true)
game.run_until(function() return not obj.active("TutorialLeft") end, 40)
check(not obj.active("TutorialLeft") and gm("tutorialCounter") == 5, "the volume is passed")
game.frames(2)
check(game.time_scale() == 1 and highlightsShown() == "", "and the ride is not frozen")

-- Skipping closes the tutorial and takes the stops away.
openLevel1(true)
assert(ride.start())
check(ui.click("GameManager", "SkipTutorialStops"), "SKIP")
check(controlsInteractable() == 5 and field.static("MainMenu", "isTutorial") == false, "the tutorial is closed")
check(not rideToStop(12), "no stop after a skip")
