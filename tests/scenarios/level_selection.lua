-- The level screen: the counter, the locks and the two level-progress achievements for what the
-- progress says; levels the game does not have yet stay locked; the buttons' pop-in, restarted
-- on every opening; a level button starts the ride on that level; the walkthrough's level 1
-- stays above its dimming and takes the press.
local panel = "MenuCanvas/LevelSelectionPanel"
local grid = panel .. "/Content/LevelGrid"
local function button(j) return grid .. "/Level" .. (j + 1) end

local function fresh(prefs_to_set)
  prefs.delete_all()
  prefs.set_int("PRIVACYPOLICEY", 1)
  prefs.set_int("TutorialShowed", 1)
  for key, value in pairs(prefs_to_set) do prefs.set_int(key, value) end
end
local function open_levels()
  game.load_scene("menu")
  assert(ui.click("MainMenu", "Play"), "PLAY")
  assert(ui.click("MainMenu", "SelectMode", 1), "LEVELS")
  assert(ui.click("VehicleSelection", "Continue"), "DRIVE")
end
local function ride_starts_on(j, what)
  check(ui.click("LevelSelection", "SelectLevel", j), what .. ": level " .. (j + 1) .. " can be pressed")
  check(ui.visible("MenuCanvas/LoadingPanel"), what .. ": the loading screen shows")
  check(game.run_until(function() return game.active_scene() == "GamePlay" end, 5), what .. ": the ride loads")
  check(field.get("@GameManager", "GameManager", "currentLevel") == j, what .. ": the ride is on level " .. (j + 1))
  check(prefs.get_int("CurrentLevel") == j and prefs.get_int("Mode") == 1, what .. ": stored as the level-mode choice")
end

-- How many levels the game has today: the ride's templates and the screen's count agree.
fresh({LevelsUnlocked = 19})
open_levels()
local existing = field.get("@LevelSelection", "LevelSelection", "existingLevels")
check(existing >= 1 and existing < 20, "some levels exist, not all twenty yet (" .. existing .. ")")
check(#field.get("@LevelSelection", "LevelSelection", "levelButtons") == 20, "twenty level buttons")
ride_starts_on(existing - 1, "the last level there is")
check(#field.get("@GameManager", "GameManager", "levelsPrefabs") == existing, "the ride has as many levels as the screen")

-- The progress, the claimed flags before, and what the screen shows and stores.
local cases = {
  --  unlocked, claimed 4, claimed 6, counter text,     available 4, available 6, ride on
  {0,  0, 0, "Levels 1 / 20",  0, 0, 0},
  {3,  0, 0, "Levels 4 / 20",  0, 0, 3},
  {4,  0, 0, "Levels 5 / 20",  1, 0, 4},
  {4,  1, 0, "Levels 5 / 20",  0, 0, 2},
  {14, 0, 0, "Levels 15 / 20", 1, 1, 1},
  {19, 0, 0, "Levels 20 / 20", 1, 1, 0},
  {19, 1, 1, "Levels 20 / 20", 0, 0, 3},
}
for _, c in ipairs(cases) do
  local a, claimed4, claimed6, text, avail4, avail6, ride = table.unpack(c)
  local what = "unlocked " .. a .. ", claimed " .. claimed4 .. "/" .. claimed6
  fresh({LevelsUnlocked = a, Achievement4Claimed = claimed4, Achievement6Claimed = claimed6})
  open_levels()
  game.frames(20)
  check(ui.text(panel .. "/Content/LevelsText") == text, what .. ": " .. ui.text(panel .. "/Content/LevelsText"))
  local wrong = {}
  for j = 0, 19 do
    local open = j <= a and j < existing
    local lock = obj.active_self(button(j) .. "/Lock")
    local pressable = open and ui.interactable(button(j)) and ui.visible(button(j))
    if not open then pressable = ui.click("LevelSelection", "SelectLevel", j) end
    if pressable ~= open or lock == open then wrong[#wrong + 1] = j + 1 end
    if obj.exists(button(j) .. "/Soon") ~= (j >= existing) then wrong[#wrong + 1] = "soon " .. (j + 1) end
  end
  check(#wrong == 0, what .. ": open exactly to the level reached, locks on the rest (wrong: " .. table.concat(wrong, ",") .. ")")
  check(game.active_scene() == "menu", what .. ": a locked button starts nothing")
  check(prefs.get_int("Achievement4Available") == avail4, what .. ": achievement 4 claimable " .. avail4)
  check(prefs.get_int("Achievement6Available") == avail6, what .. ": achievement 6 claimable " .. avail6)
  check(prefs.get_int("Achievement4Claimed") == claimed4 and prefs.get_int("Achievement6Claimed") == claimed6,
        what .. ": the claimed flags are the player's")
  ride_starts_on(math.min(ride, existing - 1), what)
end

-- A level the game does not have yet starts nothing, even when asked directly.
fresh({LevelsUnlocked = 19})
open_levels()
game.frames(20)
check(ui.text(button(existing) .. "/Soon") == "SOON", "the first missing level says it comes soon")
local errors = #log.lines("error")
audio.played()
call("@LevelSelection", "LevelSelection", "SelectLevel", existing)
game.frames(5)
check(game.active_scene() == "menu" and not ui.visible("MenuCanvas/LoadingPanel"), "no ride, no loading screen")
check(prefs.get_int("CurrentLevel") == 0, "the choice is not stored")
check(#log.lines("error") == errors + 1, "and the refusal is logged")
check(ui.click("LevelSelection", "Back"), "BACK")
check(ui.visible("MenuCanvas/VehicleSelectionPanel/BackButton") and not obj.active(panel), "back on the bicycle screen")
check(audio.played()[1] == "buttonClickClip", "with a click")

-- The pop-in: every opening starts again from 0.1 after the first wait, all buttons alike.
local function scales()
  local first = field.get(button(0), "Transform", "localScale")
  for j = 1, 19 do
    local s = field.get(button(j), "Transform", "localScale")
    if s.x ~= first.x or s.y ~= first.x or s.z ~= first.x then return nil end
  end
  return first.x
end
local function run_of(n)
  local seen = {}
  for k = 1, n do
    game.frames(1)
    seen[k] = scales() and string.format("%.1f", scales()) or "uneven"
  end
  return table.concat(seen, " ")
end
local pop_in = "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 1.1 1.2 1.1 1.0 0.9 0.8 0.9 1.0 1.0 1.0"
fresh({})
open_levels()
check(run_of(20) == pop_in, "the first opening pops in")
check(scales() == 1, "and ends at exactly 1")
for round = 1, 2 do
  ui.click("LevelSelection", "Back")
  ui.click("VehicleSelection", "Continue")
  check(scales() == 1, "re-opened " .. round .. ": the scale stays until the first wait is over")
  local seen = run_of(20)
  check(seen == pop_in, "re-opened " .. round .. ": " .. seen)
end
-- Hidden halfway, the run ends where it is; opened again, a new run starts.
ui.click("LevelSelection", "Back")
ui.click("VehicleSelection", "Continue")
run_of(5)
ui.click("LevelSelection", "Back")
game.frames(10)
check(math.abs(scales() - 0.5) < 1e-6, "a hidden screen's pop-in stops")
ui.click("VehicleSelection", "Continue")
check(run_of(20) == pop_in, "and the next opening runs it whole")
-- Asked again while it runs, it starts over from the start.
call("@LevelSelection", "LevelSelection", "CheckUnlockLevels")
run_of(7)
call("@LevelSelection", "LevelSelection", "ButtonsAnim")
check(run_of(20) == pop_in, "asked again halfway, the pop-in starts over")

-- The walkthrough: level 1 lifted above the dimming, in its place, and it starts the ride.
prefs.delete_all()
prefs.set_int("PRIVACYPOLICEY", 1)
open_levels()
game.frames(20)
check(field.static("MainMenu", "isTutorial"), "the walkthrough runs")
check(obj.active(panel .. "/TutorialScreen"), "the level screen is dimmed")
local children = obj.children(panel)
check(children[#children] == "Level1" and not obj.exists(button(0)), "level 1 is on top of the screen, out of the grid")
local at = field.get(panel .. "/Level1", "RectTransform", "anchoredPosition")
local ring = field.get(panel .. "/TutorialScreen/Highlight", "RectTransform", "anchoredPosition")
check(math.abs(at.x - ring.x) < 1e-3 and math.abs(at.y - ring.y) < 1e-3, "where the grid had it, inside the ring")
check(field.get(panel .. "/Level1", "Transform", "localScale").x == 1, "it popped in with the others")
check(not ui.click("LevelSelection", "Back"), "the dimming covers the rest")
check(ui.click("LevelSelection", "SelectLevel", 0), "level 1 takes the press")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 5), "and the first ride loads")
check(field.get("@GameManager", "GameManager", "currentLevel") == 0, "on level 1")
