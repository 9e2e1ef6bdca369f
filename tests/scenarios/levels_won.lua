-- Racing the rivals: the attract mode starts every level by itself and the autopilot wins it;
-- held to a slower pace on the first level and on the fairground it comes second, slower still
-- third, so every place is there for a player to take.
field.set_static("Autopilot", "attractMode", true)
local GM = "@GameManager"
local function ride(level, topSpeed)
  prefs.set_int("Mode", 1)
  prefs.set_int("CurrentLevel", level)
  game.load_scene("GamePlay")
  local bike = field.get(GM, "GameManager", "bicycleObj")
  check(field.get(bike, "Autopilot", "enabled"), "attract mode hands level " .. level .. "'s bicycle to the autopilot")
  if topSpeed then field.set(bike, "Autopilot", "topSpeed", topSpeed) end
  check(game.run_until(function() return field.get(bike, "BikeControl", "activeControl") end, 10),
        "level " .. level .. ": the ride starts by itself")
  local over = game.run_until(function() return field.get(GM, "GameManager", "isGameOver") end, 180)
  check(over, "level " .. level .. " ends")
  return field.get(GM, "GameManager", "finishCounter"), field.get(GM, "GameManager", "time")
end

prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
local leapLevel, fairLevel
for level = 0, #field.get(GM, "GameManager", "levelsPrefabs") - 1 do
  local place, seconds = ride(level)
  print(string.format("level %d: place %d in %d s", level, place, seconds))
  check(place == 1, "the autopilot wins level " .. level .. " (place " .. place .. ")")
  if #obj.with("SuperheroScript") > 0 then leapLevel = level end
  if #obj.with("Balloons") > 0 then fairLevel = level end
end
check(leapLevel ~= nil, "a level carries the hero's leap")
check(ride(leapLevel, 10.5) == 2, "a little slower, second on the hero's leap")
check(ride(leapLevel, 9) == 3, "slower still, third on the hero's leap")
check(ride(0, 11.5) == 2, "a little slower, second on level 0")
check(ride(0, 9.5) == 3, "slower still, third on level 0")
-- The fairground's rivals are quicker on its flat course: a steady rider takes second or third.
check(fairLevel ~= nil, "a level is the fairground")
check(ride(fairLevel, 12.5) == 2, "a little slower, second on the fairground")
check(ride(fairLevel, 10.5) == 3, "slower still, third on the fairground")

-- A swim half-way round the lake: back at the last checkpoint, the autopilot rides on from there
-- and still finishes.
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 2)
game.load_scene("GamePlay")
local bike = field.get(GM, "GameManager", "bicycleObj")
game.run_until(function() return field.get(bike, "BikeControl", "activeControl") end, 10)
game.seconds(45)
local waters = obj.tagged("Water")
local cx, cy, cz, _, sy = obj.bounds(waters[#waters // 2 + 1])
obj.set_position(bike, cx + 3, cy + sy / 2 + 1, cz)
check(game.run_until(function() return field.get(GM, "GameManager", "livesCounter") == 2 end, 5), "the swim costs a life")
check(game.run_until(function() return field.get(GM, "GameManager", "isGameOver") end, 150), "and the ride still ends")
check(field.get(GM, "GameManager", "finishCounter") >= 1, "at the finish")
