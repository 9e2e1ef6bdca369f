-- Riding feel on the Sandbox: each row rides one situation and holds its measured figure to a
-- bound. Speeds are in the HUD's units (2.7 x m/s).
local B = "@BikeControl"
local function f(name) return field.get(B, "BikeControl", name) end
local function set(name, v) field.set(B, "BikeControl", name, v) end
local function velocity() return field.get("Bike", "Rigidbody", "velocity") end
local function level_speed()
  local v = velocity()
  return 2.7 * math.sqrt(v.x * v.x + v.z * v.z)
end
local function on_ground(wheel) return field.get("Bike/Wheel" .. wheel .. "_Collider", "WheelCollider", "isGrounded") end
local function airborne() return not on_ground("Front") and not on_ground("Back") end
local function rolling_rpm() return f("speed") / 2.7 / 0.3 * 60 / (2 * math.pi) end  -- 0.3 m wheels
local function yaw()
  local _, y = obj.rotation("Bike")
  return y
end
local function turned(from, to) return math.abs((to - from + 540) % 360 - 180) end

local function fresh(x, z)
  game.load_scene("Sandbox")
  obj.set_position("Bike", x, 0, z)
  game.frames(30)  -- settle on the suspension
end
local function ride_up_to(speed)
  set("accelFwd", 1)
  return game.run_until(function() return f("speed") >= speed end, 20)
end

-- Leaves the ground (or is put in the air by `lift`), then lands under full pedal: the level
-- speed 0.1 s after touchdown against the level speed in the air just before it. The tyre
-- may add only about what the pedal gives on the flat in that 0.1 s (some 2), with the grip
-- the landing's load lends it: the bound is 5. A wheel spun up in the air added 35 and more.
-- Only a flight of 0.15 s or more counts: hops over the kicker's lip do not.
local function landing(lift)
  local lifted, flying, before = false, 0, nil
  for _ = 1, 60 * 20 do
    if lift and not lifted then lifted = lift() end
    game.frames(1)
    if airborne() then
      flying, before = flying + 1, level_speed()
    elseif flying >= 9 then
      game.seconds(0.1)
      return before, level_speed()
    else
      flying = 0
    end
  end
  return before, nil
end

local rows = {
  { "kicker landing under full pedal",
    function()
      fresh(20, 0)
      ride_up_to(1)
      local before, after = landing()
      return before and after and after - before or math.huge, "level speed gained on touchdown"
    end, 5 },
  -- Off the lip at about 45 the flight is a jump (gravity alone would give near 1 s), not a
  -- hop held to the lip: that was 0.15 s and 5 cm up. It counts only if it lands upright on
  -- both wheels and rolls on.
  { "kicker flight under full pedal",
    function()
      fresh(20, 0)
      ride_up_to(1)
      local flying, longest = 0, 0
      for _ = 1, 60 * 20 do
        game.frames(1)
        flying = airborne() and flying + 1 or 0
        longest = math.max(longest, flying)
        local _, _, z = obj.position("Bike")
        if z > 60 then break end
      end
      game.seconds(1)
      local pitch, _, roll = obj.rotation("Bike")
      local level = math.max(turned(0, pitch), turned(0, roll))
      local upright = level < 10 and on_ground("Front") and on_ground("Back") and not f("crash")
      return upright and longest / 60 or 0, "seconds in the air, landing upright on its wheels"
    end, -0.4 },
  { "4 m drop at 67 under full pedal",
    function()
      fresh(0, 0)
      ride_up_to(67)
      local x, y, z = obj.position("Bike")
      local before, after = landing(function()
        obj.set_position("Bike", x, y + 4, z)
        return true
      end)
      return before and after and after - before or math.huge, "level speed gained on touchdown"
    end, 5 },
}

-- Letting go after pedalling, fast (speeds past the top one as after a drop), with a small
-- yaw knock: with nothing pressed it must not swing round.
for _, speed in ipairs({60, 90, 118}) do
  rows[#rows + 1] = { "coasting on the grass from " .. speed .. ", no input",
    function()
      fresh(40, 0)
      ride_up_to(40)
      set("accelFwd", 0)
      field.set("Bike", "Rigidbody", "velocity", {x = 0, y = 0, z = speed / 2.7})
      field.set("Bike", "Rigidbody", "angularVelocity", {x = 0, y = 0.3, z = 0})
      local y0, worst = yaw(), 0
      for _ = 1, 60 * 4 do
        game.frames(1)
        worst = math.max(worst, turned(y0, yaw()))
      end
      return worst, "degrees of heading change"
    end, 20 }
end

-- Full pedal with the boost held down the straight, the wheelie rising and falling: no
-- steering, so the heading stays.
rows[#rows + 1] = { "pedal and boost for 12 s, no steering",
  function()
    fresh(40, 0)
    set("accelFwd", 1)
    set("shift", true)
    local y0, worst = yaw(), 0
    for _ = 1, 60 * 12 do
      game.frames(1)
      worst = math.max(worst, turned(y0, yaw()))
    end
    set("shift", false)
    return worst, "degrees of heading change"
  end, 10 }

-- Full steer under pedal at several speeds: the speed kept, and the gearbox following it down.
for _, speed in ipairs({31, 50, 80}) do
  rows[#rows + 1] = { "full-right turn at " .. speed,
    function()
      fresh(0, 0)
      ride_up_to(speed)
      set("steerAmount", 1)
      game.seconds(3)
      return f("speed") / speed, "share of the speed kept"
    end, -0.5 }
  -- These two continue the turn above.
  rows[#rows + 1] = { "full-right turn at " .. speed .. ": wheel speed",
    function()
      -- the driven wheel follows the ground, so the engine speed it gives follows the speed
      return field.get("Bike/WheelBack_Collider", "WheelCollider", "rpm") / math.max(rolling_rpm(), 1),
             "back wheel rpm over rolling rpm"
    end, 1.6 }
  rows[#rows + 1] = { "full-right turn at " .. speed .. ": gear",
    function()
      -- in gear 2 or up, the engine speed the ground gives in this gear (with the most slip
      -- the drive takes) is not under the down-shift speed: else the box should have come down
      local gear = f("currentGear")
      if gear <= 1 then return f("bikeSetting").shiftDownRPM, "gear 1 or reverse" end
      return rolling_rpm() * f("bikeSetting").gears[gear + 1] * 1.4, "engine rpm in gear " .. gear
    end, -1500 * 0.9 }
end

-- A positive bound is a ceiling, a negative one a floor (its magnitude).
for _, row in ipairs(rows) do
  local name, ride, bound = row[1], row[2], row[3]
  local figure, what = ride()
  local ok = bound >= 0 and figure <= bound or bound < 0 and figure >= -bound
  local line = string.format("%s: %s %.3f (bound %s %g)", name, what, figure, bound >= 0 and "<=" or ">=", math.abs(bound))
  print(line)
  check(ok, line)
  set("steerAmount", 0)
  set("accelFwd", 0)
end
check(#log.lines("error") == 0, "nothing went wrong in the game itself")
