-- The first ride's tutorial drawn in the window, kept as PNG files in the working folder to be
-- looked at: tutorial_page0.png (the walkthrough's first card over the standing bicycle) and
-- tutorial_stop_brake.png (the first stop: its card, the brake control glowing under it).
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../scenarios/lib/ride.lua")
local gm = ride.gm

-- Pixels of the highlight's gold in the brake control's square (bottom right, left of the pedal).
local function goldOnBrake()
  local n = 0
  for y = 520, 700, 6 do
    for x = 880, 1050, 6 do
      local r, g, b = screenshot_pixel(x, y)
      if r > 190 and g > 150 and b < 110 then n = n + 1 end
    end
  end
  return n
end

-- Pixels of the card's dark panel along its top margin.
local function cardRow()
  local n = 0
  for x = 380, 900, 8 do
    local r, g, b = screenshot_pixel(x, 155)
    if r < 70 and g < 80 and b < 95 then n = n + 1 end
  end
  return n
end

prefs.set_int("PRIVACYPOLICEY", 1)
game.load_scene("menu")  -- a new player's first run: the walkthrough is due
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
call(ride.G, "GameManager", "StartGame", 1)
game.frames(20)
check(screenshot("tutorial_page0.png"), "tutorial_page0.png written")
check(cardRow() >= 40, "the card is drawn: " .. cardRow())
check(goldOnBrake() < 5, "no control glows in the walkthrough: " .. goldOnBrake())

for page = 1, 5 do check(ui.click("GameManager", "TutorialButton" .. page .. "Clicked"), "page " .. (page - 1) .. "'s button") end
ride.autopilot(true)
check(game.run_until(function() return game.time_scale() == 0 end, 30), "the first stop")
game.frames(5)
check(screenshot("tutorial_stop_brake.png"), "tutorial_stop_brake.png written")
check(goldOnBrake() >= 40, "the brake control glows: " .. goldOnBrake())
