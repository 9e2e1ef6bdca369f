-- The hammer levels: the autopilot times every swing and finishes each one without a hit (and
-- riding on regardless it is hit), the rivals ride through the hammers on their paths, untouched
-- and unhindered, to the finish, and a slower rider comes second or third.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

local function hits()
  local n = 0
  for _, h in ipairs(obj.with("SwingingHammer")) do n = n + field.get(h, "SwingingHammer", "hits") end
  return n
end

--- Rides `level` with the autopilot as set by `setup`; the ride's time, place and hammer hits.
local function race(level, setup)
  ride.load(1, level)
  ride.start()
  ride.autopilot(true)
  for k, v in pairs(setup) do field.set(ride.bike(), "Autopilot", k, v) end
  local t0 = game.time()
  game.run_until(function() return gm("isGameOver") end, 200)
  return game.time() - t0, gm("finishCounter"), hits()
end

local levels = ride.levelsWith("SwingingHammer")
check(#levels == 2, #levels .. " levels with hammers")
for _, level in ipairs(levels) do
  local name = "level " .. level .. ": "
  ride.load(1, level)
  local hammers = obj.with("SwingingHammer")
  for _, h in ipairs(obj.tagged("Hammer")) do
    check(field.get(h, "Collider", "isTrigger") == false, name .. h .. " is solid")
  end
  check(ride.start(), name .. "the ride starts")
  ride.autopilot(true)
  local rivals = ride.rivals()
  local waited = 0
  local t0 = game.time()
  local done = game.run_until(function()
    if field.get(ride.bike(), "Autopilot", "waitingForHammer") then waited = waited + 1 end
    return gm("isGameOver")
  end, 200)
  local took = game.time() - t0
  print(string.format("%sfinished in %.1f s, %d hammers, held %.1f s for them, place %d", name, took, #hammers,
                      waited / 60, gm("finishCounter")))
  check(done and gm("finishCounter") == 1, name .. "the autopilot wins")
  check(hits() == 0, name .. "no hammer hit on the way (" .. hits() .. ")")
  check(gm("livesCounter") == 3, name .. "no respawn")
  check(took >= 60 and took <= 120, string.format("%sa ride of %.1f s", name, took))
  -- The rivals meet every hammer and are neither stopped nor thrown: both reach the finish on
  -- their paths, where their path followers put them.
  check(game.run_until(function() return gm("finishCounter") >= 3 end, 60), name .. "both rivals finish through the hammers")
  check(hits() == 0, name .. "rivals do not collide with hammers")
  for _, r in ipairs(rivals) do
    local x, y, z = obj.position(r)
    check(y > -1 and y < 3, name .. r .. " still on the ground (" .. y .. ")")
  end
end

for _, level in ipairs(levels) do
  local name = "level " .. level .. ": "
  local _, second = race(level, {topSpeed = 13})
  local _, third = race(level, {topSpeed = 11})
  check(second == 2 and third == 3, name .. "slower, second (" .. second .. ") and slower still third (" .. third .. ")")
end
local struck = {}
for _, top in ipairs({17, 15, 13, 11}) do
  local _, _, n = race(levels[#levels], {timeHammers = false, topSpeed = top})
  struck[#struck + 1] = n
end
print("hits riding regardless: " .. table.concat(struck, ", "))
check(math.max(table.unpack(struck)) > 0, "riding on regardless of the swings, the gauntlet's hammers hit (" ..
      table.concat(struck, ", ") .. " at 17, 15, 13 and 11 m/s)")
