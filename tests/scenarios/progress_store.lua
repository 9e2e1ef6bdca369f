-- Saved progress: a first start, coin changes that go through the store, owned bicycles,
-- and the store surviving a second load of the menu.
local DB = "@DatabaseManager"
local function db(op, ...) return call(DB, "DatabaseManager", op, ...) end

game.load_scene("menu")
check(field.static("DatabaseManager", "instance"), "the store is live after the menu loads")

-- First start: nothing stored, so the next ride is free ride, level 0, bicycle 0.
check(db("GetCoins") == 0, "fresh balance is 0")
check(db("GetLevelsUnlocked") == 0, "only level 0 is playable")
check(db("GetCurrentMode") == 0 and db("GetCurrentLevel") == 0 and db("GetCurrentVehicle") == 0,
      "the next ride is free ride, level 0, bicycle 0")
for i = 0, 19 do check(not prefs.has("Vehicle" .. i), "no bicycle key is set: Vehicle" .. i) end

-- Every change of the balance is written through at once; nothing clamps it.
db("AddCoins", 250)
check(db("GetCoins") == 250 and prefs.get_int("Coins") == 250, "AddCoins writes the key")
db("AddCoins", -300)
check(db("GetCoins") == -50 and prefs.get_int("Coins") == -50, "a negative amount lowers the balance")
db("SubtractCoins", 100)
check(field.get(DB, "DatabaseManager", "coins") == -150 and prefs.get_int("Coins") == -150,
      "subtracting more than the balance stores a negative balance")

-- Owned bicycles: only 1 is ever written.
db("SetVehicleUnlocked", 3)
check(prefs.get_int("Vehicle3") == 1, "Vehicle3 stored as 1")
check(db("GetVehicleUnlocked", 3) == 1 and db("GetVehicleUnlocked", 4) == 0, "bicycle 3 owned, 4 not")

-- The setters write through; the getters read the store every time.
db("SetLevelsUnlocked", 7); db("SetCurrentLevel", 5); db("SetCurrentMode", 1); db("SetCurrentVehicle", 2)
check(prefs.get_int("LevelsUnlocked") == 7 and prefs.get_int("CurrentLevel") == 5, "level keys written")
check(prefs.get_int("Mode") == 1 and prefs.get_int("CurrentVehicle") == 2, "mode and bicycle keys written")
prefs.set_int("LevelsUnlocked", 9)
check(db("GetLevelsUnlocked") == 9, "getters are not cached")

-- The balance is read once, at creation: a direct write of the key is not seen...
prefs.set_int("Coins", 99999)
check(db("GetCoins") == -150, "the in-memory balance is authoritative")
-- ...and the next change through the store overwrites it.
db("AddCoins", 150)
check(prefs.get_int("Coins") == 0, "the next change writes the in-memory balance")

-- Generic accessors pass straight through, with their defaults.
check(db("GetGenericInt", "Nothing") == 0 and db("GetGenericString", "Nothing") == "", "generic defaults")
db("SetGenericFloat", "Volume", 0.25)
check(math.abs(db("GetGenericFloat", "Volume") - 0.25) < 1e-6, "generic float round trip")
db("SetGenericString", "Name", "rider 'one'; DROP TABLE prefs")
check(db("GetGenericString", "Name") == "rider 'one'; DROP TABLE prefs", "text with quotes is stored as it is")

-- A second load of the menu brings another store object, which removes itself without
-- touching the live store's balance.
field.set(DB, "DatabaseManager", "coins", 4321)
game.load_scene("menu")
check(obj.count("DatabaseManager") == 1, "one store after the menu is opened again")
check(db("GetCoins") == 4321, "the live store's balance is untouched by the copy")
game.frames(1)
check(obj.count("DatabaseManager") == 1, "still one store a frame later")

-- A number the target cannot hold is an error, never a wrapped one, and changes nothing.
prefs.set_int("Edge", 7)
local balance = db("GetCoins")
for _, v in ipairs({2^31, -2^31 - 1, math.maxinteger, 1e300, 0/0, math.huge, -math.huge, 2.5}) do
  check(not pcall(prefs.set_int, "Edge", v), "prefs.set_int refuses " .. tostring(v))
  check(not pcall(prefs.get_int, "Edge", v), "prefs.get_int refuses the default " .. tostring(v))
  for _, op in ipairs({"AddCoins", "SubtractCoins", "SetCurrentLevel"}) do
    check(not pcall(call, DB, "DatabaseManager", op, v), op .. " refuses " .. tostring(v))
  end
end
local ok, err = pcall(prefs.set_int, "Edge", 2^31)
check(not ok and tostring(err):find("out of range", 1, true), "the error says why: " .. tostring(err))
check(prefs.get_int("Edge") == 7 and db("GetCoins") == balance, "nothing changed")
check(not pcall(prefs.set_float, "Volume", 1e300), "prefs.set_float refuses 1e300")
check(not pcall(call, DB, "DatabaseManager", "SetGenericFloat", "Volume", -1e300), "a float argument refuses -1e300")
prefs.set_float("Volume", math.huge)
check(prefs.get_float("Volume") == math.huge, "an infinite float is a float")

-- A value the store refuses is an error, and the key keeps what it had.
prefs.set_string("Name", "Kit")
ok, err = pcall(prefs.set_string, "Name", string.rep("x", 2^20 + 1))
check(not ok and tostring(err):find("not stored", 1, true), "an oversize string is refused: " .. tostring(err))
check(prefs.get_string("Name") == "Kit", "the refused write left the old value")

-- The balance's own arithmetic still wraps like the 32-bit integer it is.
field.set(DB, "DatabaseManager", "coins", 2147483647)
db("AddCoins", 1)
check(db("GetCoins") == -2147483648 and prefs.get_int("Coins") == -2147483648, "AddCoins wraps past 2^31 - 1")
db("SubtractCoins", 1)
check(db("GetCoins") == 2147483647 and prefs.get_int("Coins") == 2147483647, "SubtractCoins wraps back")
