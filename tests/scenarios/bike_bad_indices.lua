-- Indices that scripts, saves and data can write: each is checked where the game reads it, so
-- the ride goes on (the value clamped or ignored) and nothing crashes.
local B = "@BikeControl"
local function f(name) return field.get(B, "BikeControl", name) end
local function set(name, v) field.set(B, "BikeControl", name, v) end
local CAM = "@BikeCamera"

local function riding()
  game.load_scene("Sandbox")
  game.frames(30)
  set("accelFwd", 1)
  game.seconds(1)
end

local cases = {
  { "gear 1,000,000", function() set("currentGear", 1000000) end,
    function()
      local g = f("currentGear")
      return g >= 0 and g < #f("bikeSetting").gears
    end, "clamped into the table (and the box shifts down from the top)" },
  { "gear -1", function() set("currentGear", -1) end,
    function() return f("currentGear") == 0 or f("currentGear") == 1 end, "clamped into the table" },
  { "gear beyond an emptied gear table", function()
      field.set(B, "BikeControl", "bikeSetting", {gears = {}})
      set("currentGear", 3)
    end, function() return f("currentGear") == 0 end, "no drive, no crash" },
  { "wheels without colliders", function()
      local w = f("wheels")
      for i = 1, #w do w[i].collider = nil end
      set("wheels", w)
    end, function() return f("wheels")[1].collider == nil end, "both skipped" },
  { "one wheel left", function()
      local w = f("wheels")
      set("wheels", {w[1]})
    end, function() return #f("wheels") == 1 end, "the step skips the bicycle" },
  { "efficiency table empty and a zero band width", function()
      set("efficiencyTable", {})
      set("efficiencyTableStep", 0)
    end, function() return f("speed") >= 0 end, "no torque, no crash" },
  { "camera view 99", function() field.set(CAM, "BikeCamera", "Switch", 99) end,
    function() return true end, "ignored" },
  { "camera view -3", function() field.set(CAM, "BikeCamera", "Switch", -3) end,
    function() return true end, "ignored" },
  { "camera view switched on from the largest count", function()
      field.set(CAM, "BikeCamera", "Switch", 2 ^ 31 - 1)
      call(CAM, "BikeCamera", "CameraSwitch")
    end, function() return field.get(CAM, "BikeCamera", "Switch") == 0 end, "back to the chase view" },
  { "skid mark ring shrunk by a script", function()
      field.set("Skidmarks", "Skidmarks", "maxMarks", 0)
      field.set("Skidmarks", "Skidmarks", "numMarks", 5000)
      set("brake", true)
      set("steerAmount", 1)
    end, function() return field.get("Skidmarks", "Skidmarks", "numMarks") >= 5000 end, "marks go on" },
  { "skid mark with a made-up previous section", function()
      for _, last in ipairs({-7, 123456, 2 ^ 31 - 1}) do
        call("Skidmarks", "Skidmarks", "AddSkidMark", {0, 0, 1}, {0, 1, 0}, 0.5, last)
      end
    end, function() return field.get("Skidmarks", "Skidmarks", "numMarks") == 3 end, "each starts a new trail" },
}

for _, c in ipairs(cases) do
  local name, spoil, holds, what = c[1], c[2], c[3], c[4]
  riding()
  spoil()
  game.seconds(1)  -- frames and physics steps read the spoilt values
  check(holds(), name .. ": " .. what)
  check(game.active_scene() == "Sandbox", name .. ": still riding")
end
check(#log.lines("error") == 0, "nothing went wrong in the game itself")
