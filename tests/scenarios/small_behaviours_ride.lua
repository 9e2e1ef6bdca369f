-- The riding scene's small behaviours: the hand at START goes at the first tap and never comes
-- back by a tap; the layout guide never shows; the free ride's GO! goes after its time; the
-- clouds drift 1 m/s along their forward axis; the boundary keeps its walls; the coin count
-- hides only in the coin-less mode; the end camera orbits the celebration at 65 degrees a
-- second, 30 on level index 5.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local P = "GamePlayPanels/"

--- Degrees turned from `a` to `b` about the vertical, in (-180, 180].
local function turned(a, b)
  local d = (b - a) % 360
  if d > 180 then d = d - 360 end
  return d
end

-- The hand: two taps on the dimmed screen hide it once; shown again, a third tap leaves it.
check(ride.load(1, 0), "level 0 loads")
local box = P .. "MissionPanel/Box"
local hand = box .. "/Hand"
check(ui.visible(hand), "a hand points at START")
check(not obj.active("LayoutGuide"), "the layout guide is hidden from the first frame")
for i = 1, 2 do
  input.touch_down(1, 100, 100)
  game.frames(1)
  input.touch_up(1)
  game.frames(1)
  check(not obj.active(hand), "tap " .. i .. ": the hand is hidden")
  check(field.get(box, "btndisactive", "once") == true, "tap " .. i .. ": once is set")
  check(obj.active(box), "tap " .. i .. ": the start box stays")
end
obj.set_active(hand, true)
input.touch_down(1, 100, 100)
game.frames(1)
input.touch_up(1)
game.frames(1)
check(obj.active(hand), "after the first press, a press changes nothing")
call("LayoutGuide", "objfalse1", "Time")
check(not obj.active("LayoutGuide"), "the layout guide stays hidden")

-- The walls of the level's boundary, and the coin count of an ordinary ride.
local walls = field.get("Boundary", "wall", "walls")
check(#walls == 4, "the boundary holds its four walls (" .. #walls .. ")")
for _, w in ipairs(walls) do check(pcall(obj.bounds, w), w .. " is a solid wall") end
check(ride.start(), "the ride starts")
check(obj.active("RidingHud/CoinsText") and obj.active("RidingHud/CoinIcon"), "the coin count shows")
check(not field.get("MainCamera", "camerroate", "enabled"), "the end camera's orbit waits for the end")

-- The end camera: 65 degrees a second round the celebration, 30 on level index 5.
input.tap("L")
check(game.run_until(function() return field.get("MainCamera", "camerroate", "enabled") end, 2), "the orbit starts")
local pivot = field.get("MainCamera", "camerroate", "Player")
check(pivot == field.get(ride.gm("levelInfo"), "LevelInfo", "vehicleEndPos"), "round the celebration's place")
game.frames(2)
for _, c in ipairs({{0, 65}, {5, 30}, {3, 65}}) do
  field.set(ride.G, "GameManager", "currentLevel", c[1])
  local px, py, pz = obj.position(pivot)
  local _, y0 = obj.rotation("MainCamera")
  local x0, _, z0 = obj.position("MainCamera")
  game.seconds(1)
  local _, y1 = obj.rotation("MainCamera")
  local x1, _, z1 = obj.position("MainCamera")
  local d = turned(y0, y1)
  check(math.abs(d - c[2]) < 0.5, string.format("level index %d: %.2f degrees in a second", c[1], d))
  local r0 = math.sqrt((x0 - px) ^ 2 + (z0 - pz) ^ 2)
  local r1 = math.sqrt((x1 - px) ^ 2 + (z1 - pz) ^ 2)
  check(math.abs(r0 - r1) < 1e-3 and r0 > 1, string.format("level index %d: on a circle of %.2f m", c[1], r0))
end

-- Free ride: GO! over the world as the ride starts, gone `time` s later; the clouds drift.
check(ride.load(0), "the free ride loads")
check(ui.visible(P .. "MissionPanelFreeMode/Box/Hand"), "the free ride's START has its hand")
field.set("RidingHud/GoBanner", "objfalse", "time", 3)
check(ui.click("GameManager", "StartGame", 0), "START")
game.frames(1)
local t0 = game.time()
check(ui.visible("RidingHud/GoBanner") and ui.text("RidingHud/GoBanner") == "GO!", "GO! shows")
check(game.run_until(function() return not obj.active("RidingHud/GoBanner") end, 5), "GO! goes")
local shown = game.time() - t0
check(math.abs(shown - 3) < 0.05, string.format("3 s after it showed (%.3f)", shown))

local ax, ay, az = obj.position("Clouds")
game.seconds(1)
local bx, by, bz = obj.position("Clouds")
local _, yaw = obj.rotation("Clouds")
local fx, fz = math.sin(math.rad(yaw)), math.cos(math.rad(yaw))
local along = (bx - ax) * fx + (bz - az) * fz
check(math.abs(along - 1) < 1e-3, string.format("the clouds drift %.4f m in a second", along))
check(math.abs(by - ay) < 1e-4 and math.abs((bx - ax) * fz - (bz - az) * fx) < 1e-3, "along their forward axis")

-- The coin count hides in the coin-less mode only ("CoinsMode" 1 with "Mode" 2).
for _, c in ipairs({{nil, nil, true}, {1, 1, true}, {0, 2, true}, {1, 2, false}}) do
  if c[1] then prefs.set_int("CoinsMode", c[1]) else prefs.delete("CoinsMode") end
  if c[2] then prefs.set_int("Mode", c[2]) else prefs.delete("Mode") end
  game.load_scene("GamePlay")
  obj.set_active("RidingHud", true)
  game.frames(1)
  local what = string.format("CoinsMode %s, Mode %s", tostring(c[1]), tostring(c[2]))
  check(obj.active_self("RidingHud/CoinsText") == c[3], what .. (c[3] and ": the coin count stays" or ": it hides"))
end
