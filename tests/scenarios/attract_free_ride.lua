-- Attract mode in free ride: the ride starts by itself and the autopilot rides laps of the
-- park's trail: from the start pose off to the side it joins the line, then keeps to it, never
-- stuck.
field.set_static("Autopilot", "attractMode", true)
prefs.set_int("Mode", 0)
game.load_scene("GamePlay")
local GM = "@GameManager"
local bike = field.get(GM, "GameManager", "bicycleObj")
check(field.get(bike, "Autopilot", "enabled"), "the ridden bicycle is handed to the autopilot")
check(game.run_until(function() return field.get(bike, "BikeControl", "activeControl") end, 5),
      "the free ride starts by itself")
local laps, last, farthest, joined = 0, field.get(bike, "Autopilot", "progress"), 0, false
game.run_until(function()
  local p = field.get(bike, "Autopilot", "progress")
  if p < last - 100 then laps = laps + 1 end  -- back round past the start of the line
  last = p
  local off = field.get(bike, "Autopilot", "lineOffset")
  joined = joined or off < 1
  if joined then farthest = math.max(farthest, off) end
  return laps >= 2
end, 150)
check(laps >= 2, "it rides round the trail and on round again (" .. laps .. " laps)")
check(joined and farthest < 3, string.format("on the line once it joins it (at most %.1f m off)", farthest))
check(field.get(bike, "Autopilot", "recoveries") == 0, "never stuck")
check(not field.get(GM, "GameManager", "isGameOver"), "the free ride is still on")
