-- Every screen has a way back, and Escape does what that way back does: through the menu's
-- screens and back again, both ways; into the test course by free ride; on the ride Escape
-- pauses and resumes, and the pause panel leads home to the menu.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")

local screens = {
  main = "MenuCanvas/MainPanel/PlayButton",
  modes = "MenuCanvas/ModeSelectionPanel/FreeRideButton",
  bicycle = "MenuCanvas/VehicleSelectionPanel/BackButton",
  levels = "MenuCanvas/LevelSelectionPanel/BackButton",
  settings = "MenuCanvas/SettingsPanel/Box/BackButton",
}
local function showing()
  local seen = {}
  for name, path in pairs(screens) do
    if ui.visible(path) then seen[#seen + 1] = name end
  end
  table.sort(seen)
  return table.concat(seen, "+")
end
local function escape()
  input.tap("Escape")
  game.frames(3)
end

-- From each screen, forward by its control, then back by the back control or by Escape.
local steps = {
  -- from,      forward (component, operation, argument), lands on, back control,                       back to
  {"main",      {"MainMenu", "Play"},               "modes",    {"MainMenu", "BackFromModes"},        "main"},
  {"modes",     {"MainMenu", "SelectMode", 0},      "bicycle",  {"VehicleSelection", "Back"},         "modes"},
  {"modes",     {"MainMenu", "SelectMode", 1},      "bicycle",  {"VehicleSelection", "Back"},         "modes"},
  {"bicycle",   {"VehicleSelection", "Continue"},   "levels",   {"LevelSelection", "Back"},           "bicycle"},
  {"main",      {"MainMenu", "OpenSettings"},       "main+settings", {"Settings", "Back"},            "main"},
}
local function go(from)
  -- Walks from the main panel to `from` along the forward controls of the steps before it.
  local route = {main = {}, modes = {{"MainMenu", "Play"}}, bicycle = {{"MainMenu", "Play"}, {"MainMenu", "SelectMode", 1}}}
  for _, c in ipairs(route[from]) do check(ui.click(c[1], c[2], c[3]), "on the way to " .. from .. ": " .. c[2]) end
end
for _, s in ipairs(steps) do
  local from, fwd, lands, back, to = s[1], s[2], s[3], s[4], s[5]
  for _, how in ipairs({"control", "Escape"}) do
    game.load_scene("menu")
    go(from)
    check(showing() == from, "start on " .. from .. " (" .. showing() .. ")")
    check(ui.click(fwd[1], fwd[2], fwd[3]), from .. ": " .. fwd[2] .. " reaches its control")
    game.frames(1)
    check(showing() == lands, fwd[2] .. " from " .. from .. " shows " .. lands .. " (" .. showing() .. ")")
    if how == "control" then
      check(ui.click(back[1], back[2]), lands .. " has its back control " .. back[1] .. "." .. back[2])
      game.frames(1)
    else
      escape()
    end
    check(showing() == to, "back from " .. lands .. " by " .. how .. " shows " .. to .. " (" .. showing() .. ")")
  end
end

-- Escape all the way from the level screen to the main panel, one screen at a time; on the
-- main panel it does nothing.
game.load_scene("menu")
go("bicycle")
ui.click("VehicleSelection", "Continue")
game.frames(1)
for _, expected in ipairs({"bicycle", "modes", "main", "main"}) do
  escape()
  check(showing() == expected, "Escape leads back to " .. expected .. " (" .. showing() .. ")")
end
check(game.active_scene() == "menu", "and the game stays in the menu")

-- Free ride: DRIVE shows the loading screen, and the ride opens on its start panel.
go("modes")
check(ui.click("MainMenu", "SelectMode", 0), "FREE RIDE")
check(ui.click("VehicleSelection", "Continue"), "DRIVE")
game.frames(1)
check(ui.visible("MenuCanvas/LoadingPanel/LoadingText"), "the loading screen shows")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 3), "the ride opens after the wait")
check(prefs.get_int("Mode") == 0, "in free ride")
game.frames(30)
check(ui.click("GameManager", "StartGame", 0), "START")
game.frames(2)

-- On the ride: pause by the HUD's control and by Escape; resume by the panel's control and by
-- Escape. While paused time stands still, the bicycle stays where it is and the HUD is away.
local function paused() return field.get("@GameManager", "GameManager", "isPaused") end
local function hud() return ui.visible("RidingHud/PedalButton") end
local function panel() return ui.visible(field.get("@GameManager", "GameManager", "pausePanel")) end
for _, how in ipairs({{"control", "control"}, {"Escape", "Escape"}, {"control", "Escape"}, {"Escape", "control"}}) do
  check(hud() and not panel() and not paused(), "riding: the HUD, no pause panel")
  if how[1] == "control" then check(ui.click("GameManager", "Pause"), "the HUD has a pause control") else escape() end
  game.frames(1)
  check(paused() and panel() and not hud(), "paused by " .. how[1])
  check(game.time_scale() == 0, "time stands still")
  local t, x, y, z = game.time(), obj.position("Bike")
  game.seconds(0.5)
  local x2, y2, z2 = obj.position("Bike")
  check(game.time() == t and x == x2 and y == y2 and z == z2, "the ride is frozen")
  if how[2] == "control" then check(ui.click("GameManager", "Resume"), "RESUME") else escape() end
  game.frames(1)
  check(not paused() and hud() and not panel(), "resumed by " .. how[2])
  check(game.time_scale() == 1, "time runs again")
end

-- Home from the pause panel goes to the menu, which runs again.
ui.click("GameManager", "Pause")
game.frames(1)
check(ui.click("GameManager", "Home"), "MENU")
game.frames(2)
check(game.active_scene() == "menu", "home in the menu")
check(game.time_scale() == 1, "the menu runs")
check(showing() == "main", "on the main panel")
check(#log.lines("error") == 0, "nothing went wrong")
