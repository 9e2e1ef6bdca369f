-- The standings of a real race: the first frame in registration order, ties that never swap,
-- and all through the ride the place labels, the leader's crown and the progress bars
-- following the racers' progress along the position triggers.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

ride.load(1, 0)
local red, blue = table.unpack(ride.rivals())
local racers = {red, blue, ride.bike()}
local function label(r) return field.get(field.get(r, "VehicleInfo", "textMesh"), "TextMesh", "text") end
local function labels() return label(red) .. "," .. label(blue) .. "," .. label(racers[3]) end

check(labels() == "1st,2nd,3rd", "the first frame in registration order, rivals then the player: " .. labels())
for i, r in ipairs(racers) do
  check(field.get(r, "VehicleInfo", "vehicleNo") == i - 1, r .. " has progress bar " .. (i - 1))
  check(field.get(field.get(r, "VehicleInfo", "textMesh"), "TextMesh", "enabled") == false, r .. "'s label waits")
end
game.frames(1)
-- On the grid the rivals stand level with each other, the player ahead of them.
check(labels() == "2nd,3rd,1st", "the player ahead, the level rivals in their order: " .. labels())

-- Ties never swap: blue a metre nearer the first trigger passes red; red brought level with
-- blue again stays behind.
local tx, ty, tz = obj.position(obj.tagged("CPPosition")[1])
local rx, ry, rz = obj.position(red)
local d = ride.distance(rx, ry, rz, tx, ty, tz)
local bx, by, bz = rx + (tx - rx) / d, ry + (ty - ry) / d, rz + (tz - rz) / d
obj.set_position(blue, bx, by, bz)
game.frames(3)  -- labels show the order of the frame before, from distances of the frame before that
check(labels() == "3rd,2nd,1st", "blue nearer the trigger passes red: " .. labels())
obj.set_position(red, bx, by, bz)
game.frames(3)
check(field.get(red, "VehicleInfo", "distanceToNextTrigger") == field.get(blue, "VehicleInfo", "distanceToNextTrigger"),
      "the rivals are level")
check(labels() == "3rd,2nd,1st", "level again, blue keeps its place: " .. labels())
game.seconds(1.1)
for _, r in ipairs(racers) do
  check(field.get(field.get(r, "VehicleInfo", "textMesh"), "TextMesh", "enabled"), r .. "'s label shows after 1 s")
end

-- The race: rivals at their own paces, the autopilot riding; every few seconds the ride is held
-- still and what is shown is checked against the racers' progress.
check(ride.start(), "the ride starts")
ride.autopilot(true)
local bars = gm("progressBars")
local function score(r)
  return field.get(r, "VehicleInfo", "lapNo") * 100000 + field.get(r, "VehicleInfo", "triggerCount") * 2500
         - field.get(r, "VehicleInfo", "distanceToNextTrigger")
end
local places = {"1st", "2nd", "3rd"}
local leaders, looks, lastOrder = {}, 0, nil
while not gm("isGameOver") and looks < 40 do
  game.seconds(2)
  if gm("isGameOver") then break end
  looks = looks + 1
  call("@GameManager", "GameManager", "Pause")
  game.frames(3)
  local order = {table.unpack(racers)}
  table.sort(order, function(a, b) return score(a) > score(b) end)
  local ok = true
  for place, r in ipairs(order) do
    if label(r) ~= places[place] or field.get(r, "VehicleInfo", "rank") ~= place then ok = false end
  end
  check(ok, string.format("at %d s the labels follow the progress: %s", gm("time"), labels()))
  for _, r in ipairs(racers) do
    local p = field.get(r, "VehicleInfo", "progress")
    local shown = field.get(bars[field.get(r, "VehicleInfo", "vehicleNo") + 1], "Scrollbar", "value")
    check(math.abs(shown - math.max(0, math.min(1, p))) < 1e-4, string.format("%s's bar shows %.3f for %.3f", r, shown, p))
  end
  for _, r in ipairs({red, blue}) do
    check(obj.active_self(field.get(r, "VehicleInfo", "crown")) == (label(r) == "1st"), r .. "'s crown only when leading")
  end
  leaders[order[1]] = true
  local now = table.concat(order, ",")
  if now ~= lastOrder then print(string.format("at %3d s: %s", gm("time"), now)) end
  lastOrder = now
  call("@GameManager", "GameManager", "Resume")
end
check(looks >= 20, "the race was looked at " .. looks .. " times")
check(leaders[ride.bike()] and (leaders[red] or leaders[blue]), "the lead changed hands during the race")
