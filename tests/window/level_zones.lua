-- The finale's speed zones as a rider sees them from a few metres before each: a boost strip with
-- yellow arrows and a mud patch on the road (they were once felt by the rivals and not seen).
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../scenarios/lib/ride.lua")
ride.load(1, 0)
local finale = #ride.gm("levelsPrefabs") - 1

-- The bicycle 9 m before the first zone of `tag` on the opening straight (it faces along it).
local function lookAt(tag)
  ride.load(1, finale)
  check(ride.start(), tag .. ": the ride starts")
  local x, y, z = obj.position(obj.tagged(tag)[1])
  obj.set_position(ride.bike(), x, y, z - 9)
  game.frames(40)
  local shot = os.getenv("FW_SHOT") and (os.getenv("FW_SHOT") .. "." .. tag .. ".png") or (os.tmpname() .. ".png")
  check(screenshot(shot), tag .. ": the screenshot is written")
  if not os.getenv("FW_SHOT") then os.remove(shot) end
end

-- Pixels in the band of road ahead where the zone lies, past the rider's shoulders.
local function count(like)
  local n = 0
  for y = 240, 290, 3 do
    for x = 500, 780, 6 do
      if like(screenshot_pixel(x, y)) then n = n + 1 end
    end
  end
  return n
end

lookAt("SpeedInc")
local yellow = count(function(r, g, b) return r > 190 and g > 140 and b < 90 end)
check(yellow >= 40, "yellow arrows on the strip ahead: " .. yellow)
lookAt("SpeedDec")
local mud = count(function(r, g, b) return r > g + 12 and g > b + 8 and r < 150 end)
check(mud >= 150, "brown mud on the road ahead: " .. mud)
