-- Each level's start and a complete panel, drawn in the window and kept as PNG files in the
-- working folder (the build's tests folder under ctest) to be looked at: ride_level<N>_start.png
-- (the start panel over the course), ride_level<N>_go.png (on the line as the ride starts),
-- ride_free_start.png, ride_celebration.png (3 s after the finish) and ride_complete.png.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../scenarios/lib/ride.lua")
local gm = ride.gm

-- How much of the picture is not one flat colour: a world drawn has many colours, a blank or
-- a failed draw has a few.
local function colours()
  local seen, n = {}, 0
  for y = 8, 712, 16 do
    for x = 8, 1272, 16 do
      local r, g, b = screenshot_pixel(x, y)
      local key = (r // 8) * 1024 + (g // 8) * 32 + (b // 8)
      if not seen[key] then seen[key], n = true, n + 1 end
    end
  end
  return n
end

local function shoot(file, what)
  check(screenshot(file), what .. ": " .. file .. " written")
  local n = colours()
  check(n >= 40, what .. ": a drawn world, not a blank (" .. n .. " colours)")
end

ride.load(1, 0)
for level = 0, #gm("levelsPrefabs") - 1 do
  ride.load(1, level)
  game.frames(30)
  shoot(string.format("ride_level%d_start.png", level + 1), "level " .. (level + 1) .. "'s start panel")
  -- Straight into the ride (the countdown's four seconds are the headless scenarios' business).
  call(ride.G, "GameManager", "StartGame", 1)
  game.frames(20)
  check(obj.active(gm("gameplayPanel")), "level " .. (level + 1) .. ": the ride is on")
  shoot(string.format("ride_level%d_go.png", level + 1), "level " .. (level + 1) .. " on the line")
end

ride.load(0)
game.frames(30)
shoot("ride_free_start.png", "the free ride's start")

-- A first place on level 1: the celebration behind the complete panel, its stars counted in.
ride.load(1, 0)
call(ride.G, "GameManager", "StartGame", 1)
field.set(ride.G, "GameManager", "finishCounter", 1)
call(ride.G, "GameManager", "MissionComplete")
game.seconds(3)
shoot("ride_celebration.png", "the celebration before the panel")
check(game.run_until(function() return ui.text(gm("coinsTextGameComplete")) == tostring(prefs.get_int("Coins")) end, 60),
      "the complete panel has counted up")
game.frames(10)
shoot("ride_complete.png", "the complete panel")
