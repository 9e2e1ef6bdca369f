-- What the ride scenarios share: starting a ride of a level, the countdown, the rivals, the
-- autopilot, and watching a text change. Loaded with dofile by the ride_*.lua scenarios.
local ride = {}
local G = "@GameManager"
ride.G = G

--- A field of the ride controller (a path for an object reference).
function ride.gm(name) return field.get(G, "GameManager", name) end

--- Loads the riding scene for a level (mode 1) or the free ride (mode 0); true if it is up.
function ride.load(mode, level)
  prefs.set_int("TutorialShowed", 1)
  prefs.set_int("Mode", mode)
  if level then prefs.set_int("CurrentLevel", level) end
  game.load_scene("GamePlay")
  return game.active_scene() == "GamePlay"
end

function ride.bike() return ride.gm("bicycleObj") end

--- The indices of the levels whose world carries a component of class `component`, in order;
--- the last one found is left loaded.
function ride.levelsWith(component)
  ride.load(1, 0)
  local found = {}
  for level = 0, #ride.gm("levelsPrefabs") - 1 do
    ride.load(1, level)
    if #obj.with(component) > 0 then found[#found + 1] = level end
  end
  return found
end

--- The index of the example level in the ride scenarios' data folder: after the game's own
--- levels, however many there are, and before the broken files.
function ride.exampleLevel()
  for k = 0, 19 do
    ride.load(1, k)
    local info = game.active_scene() == "GamePlay" and ride.gm("levelInfo")
    if info and field.get(info, "LevelInfo", "objective") == "Beat both rivals to the finish" then return k end
  end
end

--- The rivals' objects, in spawn order.
function ride.rivals() return field.get(ride.gm("levelInfo"), "LevelInfo", "aiPlayers") end

--- Every rival's path speed multiplied by `factor` (once their followers run).
function ride.scaleRivals(factor, which)
  for i, r in ipairs(ride.rivals()) do
    if not which or which[i] then
      call(r, "PathFollower", "ChangeSpeed", field.get(r, "PathFollower", "speed") * factor)
    end
  end
end

function ride.autopilot(on) field.set(ride.bike(), "Autopilot", "enabled", on) end

--- START on the mission panel, then the countdown to the ride; true once the HUD is up.
function ride.start()
  assert(ui.click("GameManager", "CountTextCoroutine"), "START can be pressed")
  return game.run_until(function() return obj.active(ride.gm("gameplayPanel")) end, 6)
end

--- Advances until `done()` (or max_s), noting each new text `path` shows, with the game time.
function ride.watchText(path, done, max_s)
  local seen, last = {}, nil
  local function note()
    local t = obj.active(path) and ui.text(path) or nil
    if t ~= last then
      last = t
      if t then seen[#seen + 1] = {text = t, at = game.time()} end
    end
  end
  note()
  local ok = game.run_until(function() note() return done() end, max_s)
  note()
  return seen, ok
end

function ride.distance(ax, ay, az, bx, by, bz)
  return math.sqrt((ax - bx) ^ 2 + (ay - by) ^ 2 + (az - bz) ^ 2)
end

--- The stars' sprites on the complete panel, as a string of "Y" (earned) and "g" (not).
function ride.starsShown()
  local yellow, out = ride.gm("starYellow"), ""
  for _, s in ipairs(ride.gm("stars")) do
    if not obj.active(s) then out = out .. "-"
    elseif field.get(s, "Image", "sprite") == yellow then out = out .. "Y"
    else out = out .. "g" end
  end
  return out
end

return ride
