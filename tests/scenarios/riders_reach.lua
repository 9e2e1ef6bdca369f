-- Every bicycle's rider, and the rivals', keeps hands on the grips and feet on the pedals while
-- riding: each look puts the saddle and the bars elsewhere, and the rig must reach them all.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local function dist(a, b) return math.sqrt((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2) end
local limbs = {
  {"Pelvis/LeftUpperLeg/LeftLowerLeg/LeftFoot", "MainBody/Crank/LeftPedal/LeftFootPoint"},
  {"Pelvis/RightUpperLeg/RightLowerLeg/RightFoot", "MainBody/Crank/RightPedal/RightFootPoint"},
  {"Pelvis/Spine/LeftUpperArm/LeftLowerArm/LeftHand", "MainBody/BikeSteer/LeftHandIK"},
  {"Pelvis/Spine/RightUpperArm/RightLowerArm/RightHand", "MainBody/BikeSteer/RightHandIK"},
}
-- The largest gap between a limb and its place on the bicycle over `frames` frames.
local function worst_gap(bikes, frames)
  local worst = 0
  for _ = 1, frames do
    game.frames(1)
    for _, bike in ipairs(bikes) do
      for _, l in ipairs(limbs) do
        local gap = dist({obj.position(bike .. "/MainBody/BikerMan/" .. l[1])}, {obj.position(bike .. "/" .. l[2])})
        if not (gap <= worst) then worst = gap end  -- a NaN sticks
      end
    end
  end
  return worst
end

for v = 0, 7 do
  prefs.set_int("CurrentVehicle", v)
  assert(ride.load(1, 0))
  assert(ride.start())
  ride.autopilot(true)
  -- Standing, the left foot is the rider's own to put down; moving, every limb is pinned.
  game.run_until(function() return field.get(ride.bike(), "BikeControl", "speed") > 10 end, 5)
  local bikes = {ride.bike()}
  if v == 0 then for _, r in ipairs(ride.rivals()) do bikes[#bikes + 1] = r end end
  local gap = worst_gap(bikes, 150)
  check(gap < 0.03, string.format("bicycle %d%s: hands and feet within %.3f m of grips and pedals", v,
                                  v == 0 and " and the rivals" or "", gap))
end
check(#log.lines("error") == 0, "nothing went wrong")
