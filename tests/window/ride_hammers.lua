-- The hammer levels in the window: Hammer Mill Lane's first hammer mid-swing ahead of the rider,
-- and the Gauntlet's row of three, each frame's red steel standing over the track in the shot.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../scenarios/lib/ride.lua")
local gm = ride.gm

-- Red steel (the frames' paint) over the middle of the picture, above the track.
local function redSteel()
  local n = 0
  for y = 60, 360, 6 do
    for x = 240, 1040, 6 do
      local r, g, b = screenshot_pixel(x, y)
      if r > 110 and r > 2 * g and r > 2 * b then n = n + 1 end
    end
  end
  return n
end

local shots = os.getenv("FW_SHOT_DIR")
local levels = ride.levelsWith("SwingingHammer")
check(#levels == 2, "two hammer levels")
-- Ridden up to this far short of the hammer named, then shot.
local stops = {{hammer = "Hammer1", short = 16}, {hammer = "Hammer3", short = 20}}
for i, level in ipairs(levels) do
  ride.load(1, level)
  check(ride.start(), "level " .. level .. " starts")
  ride.autopilot(true)
  local stop = stops[i]
  local hx, hy, hz = obj.position(stop.hammer)
  check(game.run_until(function()
    local x, y, z = obj.position(ride.bike())
    return ride.distance(x, 0, z, hx, 0, hz) < stop.short
  end, 90), "level " .. level .. ": the rider comes up to " .. stop.hammer)
  game.frames(2)
  local shot = shots and (shots .. "/hammers_" .. level .. ".png") or (os.tmpname() .. ".png")
  check(screenshot(shot), "the screenshot is written")
  local red = redSteel()
  check(red >= 30, "level " .. level .. ": the hammer's frame stands in the picture (" .. red .. ")")
  if not shots then os.remove(shot) end
end
