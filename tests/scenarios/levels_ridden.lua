-- Every level ridden by the autopilot from its start to its finish, through the bicycle's inputs
-- alone: each is done in 60 to 120 s, on the course all the way (never far off the line, never
-- sunk below it, never in the water).
local limits = {60, 120}
local names = {}

-- As many levels as the data folder lists.
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
local count = #field.get("@GameManager", "GameManager", "levelsPrefabs")

for k = 0, count - 1 do
  prefs.set_int("Mode", 1)
  prefs.set_int("CurrentLevel", k)
  game.load_scene("LevelPreview")
  local finish = obj.tagged("EndPoint")
  check(#finish == 1, "level " .. k .. " has one finish")
  local fx, fy, fz, fsx, fsy, fsz = obj.bounds(finish[1])
  local water = {}
  for _, w in ipairs(obj.tagged("Water")) do water[#water + 1] = {obj.bounds(w)} end
  local line = field.get("RacingLine", "PathData", "points")
  check(#line >= 2, "level " .. k .. " has a racing line")

  local function inside(b, x, y, z, pad)
    return math.abs(x - b[1]) < b[4] / 2 + pad and math.abs(y - b[2]) < b[5] / 2 + pad and math.abs(z - b[3]) < b[6] / 2 + pad
  end
  local function lineHeight(x, z)  -- the height of the nearest control point of the line
    local best, by = math.huge, 0
    for _, p in ipairs(line) do
      local d = (p.x - x) ^ 2 + (p.z - z) ^ 2
      if d < best then best, by = d, p.y end
    end
    return by
  end

  field.set("Bike", "Autopilot", "enabled", true)
  local t0 = game.time()
  local farthest, sunk, wet, frame = 0, math.huge, false, 0
  local done = game.run_until(function()
    local x, y, z = obj.position("Bike")
    frame = frame + 1
    farthest = math.max(farthest, field.get("Bike", "Autopilot", "lineOffset"))
    if frame % 10 == 0 then sunk = math.min(sunk, y - lineHeight(x, z)) end
    for _, b in ipairs(water) do if inside(b, x, y + 0.5, z, 0) then wet = true end end
    return inside({fx, fy, fz, fsx, fsy, fsz}, x, y + 0.5, z, 0.5)
  end, 180)
  local took = game.time() - t0
  print(string.format("level %d ridden in %.1f s; at most %.1f m off the line", k, took, farthest))
  check(done, "the autopilot reaches level " .. k .. "'s finish")
  check(took >= limits[1] and took <= limits[2], string.format("level %d takes %.1f s (60 to 120)", k, took))
  check(farthest < 3, string.format("level %d: never more than 3 m off the line (%.1f)", k, farthest))
  check(sunk > -2.5, string.format("level %d: never below the course (%.1f m under the line at worst)", k, sunk))
  check(not wet, "level " .. k .. ": never in the water")
  check(field.get("Bike", "Autopilot", "recoveries") == 0, "level " .. k .. ": never stuck")
end
