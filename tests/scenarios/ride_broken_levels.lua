-- Broken level files beside the good ones (this scenario's data folder: the game's levels,
-- the example level, then six broken files): each is logged once with its one-line fault, a ride
-- asked for it goes back to the menu saying which level and why, and the game stays up; the good
-- levels and the free ride still ride, and Next into a broken level is refused the same way.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

local example = ride.exampleLevel()
local broken = {
  {level = example + 1, file = "syntax_error.json", fault = "parse error at line 3"},
  {level = example + 2, file = "typo_field.json", fault = '/levelInfo/levelRewrd: unknown field "levelRewrd"'},
  {level = example + 3, file = "three_rivals.json", fault = "/levelInfo/rivals: has 3 entries, at most 2 allowed"},
  {level = example + 4, file = "no_finish.json", fault = '/triggers: a level needs an "EndPoint" volume (the finish)'},
  {level = example + 5, file = "unknown_tag.json", fault = '/triggers/4/tag: unknown value "Chekpoint"'},
  {level = example + 6, file = "level_and_free_ride.json", fault = '/: has both "levelInfo" and "freeModePos"'},
}
toast.messages()

local function oneLine(text) return not text:find("\n", 1, true) end
for _, case in ipairs(broken) do
  local name = case.file .. ": "
  toast.messages()
  ride.load(1, case.level)
  local back = game.run_until(function() return game.active_scene() == "menu" end, 2)
  check(back, name .. "the ride goes back to the menu")
  check(field.static("GameManager", "instance") == false, name .. "no ride controller is left")
  local said = toast.messages()
  local want = "Level " .. (case.level + 1) .. " cannot be ridden: "
  local msg = said[#said] or ""
  check(msg:find(want, 1, true) == 1 and msg:find(case.file .. ": " .. case.fault, 1, true) and oneLine(msg),
        name .. "the player is told which level and why in one line: " .. msg)
end
local logged = log.lines("error")
for _, case in ipairs(broken) do
  local n = 0
  for _, line in ipairs(logged) do
    if line:find(case.file, 1, true) and line:find(case.fault, 1, true) then n = n + 1 end
  end
  check(n == 2, case.file .. ": logged once as the folder is read and once when refused (" .. n .. ")")
end

-- The good levels around them ride, a stored level out of range rides level 0 with a warning,
-- and so does the free ride.
for _, level in ipairs({0, example, 99}) do
  ride.load(1, level)
  game.frames(5)
  check(game.active_scene() == "GamePlay" and obj.active(gm("missionPanel")), "level " .. level .. " rides")
  check(gm("currentLevel") == (level == 99 and 0 or level), "as level " .. gm("currentLevel"))
end
check(table.concat(log.lines("warning"), "\n"):find("99", 1, true), "the stored 99 is warned about")
ride.load(0)
game.frames(5)
check(obj.active(gm("missionPanelFreeMode")), "the free ride rides")

-- Next from the example level leads into the first broken one: refused as asking for it is.
ride.load(1, example)
field.set(ride.G, "GameManager", "finishCounter", 1)
call(ride.G, "GameManager", "MissionComplete")
check(game.run_until(function() return ui.visible(gm("nextButton")) end, 8), "Next offered")
toast.messages()
check(ui.click("GameManager", "Next"), "Next pressed")
check(game.run_until(function() return game.active_scene() == "menu" end, 2), "back to the menu")
check(prefs.get_int("CurrentLevel") == example + 1, "level " .. example + 2 .. " was asked for")
check((toast.messages()[1] or ""):find("Level " .. example + 2 .. " cannot be ridden", 1, true), "and refused with the reason")
