-- Finding objects: by tag, by component, their own active flag, the box of their colliders,
-- "#N" among same-named siblings, and every component's enabled flag.
local function same(a, b)
  if #a ~= #b then return false end
  for i = 1, #a do
    if a[i] ~= b[i] then return false end
  end
  return true
end
local function near(a, b, eps) return math.abs(a - b) < (eps or 1e-3) end
local function has(list, x)
  for _, v in ipairs(list) do
    if v == x then return true end
  end
  return false
end

-- A closed panel keeps its children's own flags: they are active themselves, not in the hierarchy.
game.load_scene("menu")
local panel = "MenuCanvas/SettingsPanel"
check(not obj.active(panel) and not obj.active_self(panel), "the settings panel starts closed")
check(obj.active_self(panel .. "/Box") and not obj.active(panel .. "/Box"),
      "its box is active itself while its parent is closed")
obj.set_active(panel, true)
check(obj.active(panel .. "/Box"), "opened, the box is active in the hierarchy too")
obj.set_active(panel .. "/Box", false)
check(not obj.active_self(panel .. "/Box") and obj.active_self(panel), "a child's own flag is its own")
check(#obj.tagged("Ground") == 0 and #obj.with("Rigidbody") == 0, "the menu has no ground and no bodies")

game.load_scene("Sandbox")
-- By tag and by component, in hierarchy order, active or not.
check(same(obj.tagged("Ground"), {"Ground", "Slope", "Plateau", "Kicker"}), "the course's ground pieces by tag")
check(same(obj.tagged("Player"), {"Bike"}), "the bicycle by its tag")
check(same(obj.tagged("NoSuchTag"), {}), "a tag nothing carries: an empty list")
-- The bicycle's bodies: its own, then its rider's parts (thrown off in a crash).
local function bikeBodies()
  local bodies = obj.with("Rigidbody")
  if bodies[1] ~= "Bike" or #bodies < 2 then return false end
  for _, b in ipairs(bodies) do
    if b ~= "Bike" and not b:find("^Bike/MainBody/BikerMan") then return false end
  end
  return true
end
check(bikeBodies() and same(obj.with("MeshCollider"), {"Kicker"}), "objects by component")
check(same(obj.with("Camera"), {"SceneryCamera", "MainCamera"}), "both cameras, in hierarchy order")
local colliders = obj.with("Collider")
check(has(colliders, "Ground") and has(colliders, "Kicker") and has(colliders, "Bike/AxleFront/WheelFront"),
      "a base class finds every collider, nested ones too")
obj.set_active("Slope", false)
obj.set_active("Bike", false)
check(same(obj.tagged("Ground"), {"Ground", "Slope", "Plateau", "Kicker"}) and same(obj.tagged("Player"), {"Bike"}),
      "inactive objects are still found by tag")
check(has(obj.with("BoxCollider"), "Slope") and bikeBodies(),
      "and by component")

-- Bounds: the box around the colliders, whatever they are and whether or not they take part.
local function bounds(path)
  local cx, cy, cz, sx, sy, sz = obj.bounds(path)
  return {cx, cy, cz}, {sx, sy, sz}
end
local function boxIs(path, c, s, what)
  local bc, bs = bounds(path)
  local ok = true
  for i = 1, 3 do ok = ok and near(bc[i], c[i], 2e-3) and near(bs[i], s[i], 2e-3) end
  check(ok, path .. ": " .. what .. " (centre " .. table.concat(bc, ", ") .. ", size " .. table.concat(bs, ", ") .. ")")
end
boxIs("Ground", {0, -10, 250}, {500, 20, 700}, "a box collider")
boxIs("Kicker", {20, 0.4, 31.5}, {3, 0.8, 3}, "a triangle mesh's box")
-- The slope is a slab tilted 6 degrees, its top face starting at the ground at z = 20.
local a = math.rad(6)
local slabDepth, slabLength = 40 * math.sin(a) + 2, 40
local sy = slabDepth * math.cos(a) + slabLength * math.sin(a)
local sz = slabLength * math.cos(a) + slabDepth * math.sin(a)
boxIs("Slope", {-20, -0.5 * slabDepth * math.cos(a) + 20 * math.sin(a), 20 + 20 * math.cos(a) + 0.5 * slabDepth * math.sin(a)},
      {8, sy, sz}, "a tilted box on an inactive object")
field.set("Kicker", "MeshCollider", "isTrigger", true)
field.set("Kicker", "Collider", "enabled", false)
boxIs("Kicker", {20, 0.4, 31.5}, {3, 0.8, 3}, "a disabled trigger still has its box")
field.set("Kicker", "Collider", "enabled", true)
field.set("Kicker", "Collider", "isTrigger", false)
obj.set_active("Bike", true)
game.frames(30)
-- The bicycle's box holds its body's and its wheels' colliders.
local bc, bs = bounds("Bike")
local wc, ws = bounds("Bike/AxleFront/WheelFront")
local inside = true
for i = 1, 3 do
  inside = inside and wc[i] - ws[i] / 2 >= bc[i] - bs[i] / 2 - 1e-4 and wc[i] + ws[i] / 2 <= bc[i] + bs[i] / 2 + 1e-4
end
check(inside and near(ws[1], ws[2]) and near(ws[2], ws[3]), "the front wheel's sphere lies inside the bicycle's box")
check(bs[2] > ws[2] and bs[3] > ws[3], "and the box is bigger than the wheel")
local ok, err = pcall(obj.bounds, "Sun")
check(not ok and tostring(err):find("Sun", 1, true) and tostring(err):find("collider", 1, true),
      "an object without colliders has no bounds: " .. tostring(err))
-- A box follows its object: moved, it moves with it.
obj.set_position("Kicker", 40, 0, 30)
boxIs("Kicker", {40, 0.4, 31.5}, {3, 0.8, 3}, "moved, before any step")
obj.set_position("Kicker", 20, 0, 30)

-- "#N" picks one of same-named siblings: the course's two edge lines.
local lines = {}
for _, p in ipairs(obj.with("MeshRenderer")) do
  if p:find("^LineLook") then lines[#lines + 1] = p end
end
check(same(lines, {"LineLook", "LineLook#2"}), "the second edge line comes back with its number")
local x1 = obj.position("LineLook")
local x1b = obj.position("LineLook#1")
local x2 = obj.position("LineLook#2")
check(x1 == x1b and near(x1, -3.7) and near(x2, 3.7), "each number names its own line")
check(obj.exists("LineLook#2") and not obj.exists("LineLook#3"), "past the number of lines there is none")
ok, err = pcall(obj.position, "LineLook#3")
check(not ok and tostring(err):find("LineLook#3", 1, true) and tostring(err):find("past the 2", 1, true),
      "a number past the count is an error saying so: " .. tostring(err))
-- A reference to a numbered object reads back as its numbered path.
field.set("@WorldFloor", "WorldFloor", "respawnPoint", "LineLook#2")
check(field.get("@WorldFloor", "WorldFloor", "respawnPoint") == "LineLook#2", "a reference to the second line reads as its path")
field.set("@WorldFloor", "WorldFloor", "respawnPoint", nil)

-- Every path the interface gives names exactly its own object: each is marked through its path
-- and read back through it.
local every = obj.with("Transform")
check(#every > 100, "every object carries a Transform (" .. #every .. ")")
local seen, distinct = {}, true
for i, p in ipairs(every) do
  distinct = distinct and not seen[p]
  seen[p] = true
  field.set(p, "Transform", "localScale", {x = i, y = 1, z = 1})
end
local roundTrip = distinct
for i, p in ipairs(every) do
  roundTrip = roundTrip and field.get(p, "Transform", "localScale").x == i
end
check(roundTrip, "every returned path names one object, and no two the same one")
local childrenRoundTrip = true
for _, p in ipairs(every) do
  for _, k in ipairs(obj.children(p)) do
    childrenRoundTrip = childrenRoundTrip and seen[p .. "/" .. k]
  end
end
check(childrenRoundTrip, "children's names, joined to their parent's path, are the paths obj.with gives")

-- enabled on every component: a game component and the engine's own.
game.load_scene("Sandbox")
local floorY = field.get("@WorldFloor", "WorldFloor", "floorHeight")
game.frames(30)
check(field.get("@WorldFloor", "WorldFloor", "enabled") == true, "a game component reads enabled")
field.set("@WorldFloor", "WorldFloor", "enabled", false)
check(field.get("@WorldFloor", "WorldFloor", "enabled") == false, "and writes it")
local respawns = field.get("@WorldFloor", "WorldFloor", "respawns")
obj.set_position("Bike", 0, floorY - 20, 0)
game.frames(1)
local _, y = obj.position("Bike")
check(y < floorY and field.get("@WorldFloor", "WorldFloor", "respawns") == respawns, "a disabled floor puts nothing back")
field.set("@WorldFloor", "WorldFloor", "enabled", true)
game.frames(1)
_, y = obj.position("Bike")
check(y > -0.5 and field.get("@WorldFloor", "WorldFloor", "respawns") == respawns + 1,
      "enabled again, it puts the bicycle back")

game.frames(30)
check(field.get("Ground", "BoxCollider", "enabled") == true, "an engine component reads enabled")
field.set("Ground", "Collider", "enabled", false)
check(field.get("Ground", "BoxCollider", "enabled") == false, "written through its base class")
game.seconds(1)
_, y = obj.position("Bike")
check(y < -2, "with the ground's collider disabled the bicycle falls through it (" .. y .. ")")
field.set("Ground", "Collider", "enabled", true)

check(field.get("Bike", "Transform", "enabled") == true, "a Transform is always enabled")
field.set("Bike", "Transform", "enabled", true)
ok, err = pcall(field.set, "Bike", "Transform", "enabled", false)
check(not ok and tostring(err):find("cannot be disabled", 1, true), "and cannot be disabled: " .. tostring(err))
check(field.get("Bike", "Transform", "enabled") == true, "it stays enabled")
