-- The scenario interface itself: errors name what is wrong, time and frames advance as asked.
local ok, err = pcall(game.load_scene, "Nowhere")
check(not ok and err:find("Nowhere"), "an unknown scene is an error naming it")
game.load_scene("menu")
check(game.active_scene() == "menu", "menu active")

local f0, t0 = game.frame(), game.unscaled_time()
game.frames(30)
check(game.frame() == f0 + 30, "frames advance one by one")
game.seconds(1.0)
check(math.abs(game.unscaled_time() - t0 - 1.5) < 1e-6, "30 frames + 1 s = 1.5 s of real time")
check(game.run_until(function() return game.frame() >= f0 + 100 end, 5) == true, "run_until reaches its condition")
check(game.run_until(function() return false end, 0.5) == false, "run_until gives up after max_s")
check(game.seed() == 1, "the seed of the run")

ok, err = pcall(obj.position, "NoSuchThing")
check(not ok and err:find("NoSuchThing"), "a missing object is an error")
ok, err = pcall(field.get, "@DatabaseManager", "DatabaseManager", "nothing")
check(not ok and err:find("nothing"), "a missing field is an error")
ok, err = pcall(call, "@DatabaseManager", "DatabaseManager", "AddCoins", "lots")
check(not ok and err:find("AddCoins"), "a bad argument is an error naming the operation")
ok, err = pcall(call, "@DatabaseManager", "DatabaseManager", "AddCoins")
check(not ok, "a missing argument is an error")
ok, err = pcall(ui.click, "MainMenu", "NoSuchOperation")
check(not ok, "clicking an operation no control is bound to is an error")
ok, err = pcall(net.set_ping_ms, -5)
check(not ok and err:find("milliseconds"), "a ping time below 0 is an error")
ok, err = pcall(input.key_down, "NotAKey")
check(not ok and err:find("NotAKey"), "an unknown key is an error")

-- Bad input is an error naming what is wrong: never a crash, a hang or a made-up value.
local function nested(key)
  local top = {}
  local t = top
  for _ = 1, 16 do t[key] = {} t = t[key] end
  return top
end
local holdsItself = {}
holdsItself.me = holdsItself
local listOfItself = {}
listOfItself[1] = listOfItself
local function never() return false end
local bank = {"@DatabaseManager", "DatabaseManager", "AddCoins"}
local frameBefore = game.frame()
for _, case in ipairs({
  {"a record 16 deep to field.set", "levels deep", field.set, "MainMenu", "Transform", "localPosition", nested("x")},
  {"a list 16 deep to call", "levels deep", call, bank[1], bank[2], bank[3], nested(1)},
  {"a table 16 deep to ui.click", "bad argument #3 to 'ui.click'", ui.click, "MainMenu", "OpenSettings", nested("x")},
  {"a record holding itself to field.set", "holds itself", field.set, "MainMenu", "Transform", "localPosition", holdsItself},
  {"a list holding itself to call", "holds itself", call, bank[1], bank[2], bank[3], listOfItself},
  {"a table holding itself to ui.press", "holds itself", ui.press, "MainMenu", "OpenSettings", {{holdsItself}}},
  {"frames of a string", "bad argument #1 to 'game.frames'", game.frames, "ten"},
  {"a fraction of a frame", "no integer representation", game.frames, 1.5},
  {"NaN frames", "no integer representation", game.frames, 0 / 0},
  {"frames without end", "not 9223372036854775807", game.frames, math.maxinteger},
  {"negative frames", "not -1", game.frames, -1},
  {"NaN seconds", "not nan", game.seconds, 0 / 0},
  {"endless seconds", "not inf", game.seconds, math.huge},
  {"negative seconds", "not -1", game.seconds, -1},
  {"run_until for NaN seconds", "not nan", game.run_until, never, 0 / 0},
  {"run_until for ever", "not inf", game.run_until, never, math.huge},
  {"run_until for negative seconds", "not -0.5", game.run_until, never, -0.5},
  {"run_until without a function", "bad argument #1 to 'game.run_until'", game.run_until, 5, 1},
  {"run_until without a limit", "bad argument #2 to 'game.run_until'", game.run_until, never},
  {"set_active of a string", "bad argument #2 to 'obj.set_active'", obj.set_active, "MainMenu", "yes"},
  {"set_position of a string", "bad argument #3 to 'obj.set_position'", obj.set_position, "MainMenu", 1, "two", 3},
  {"a path that is a table", "bad argument #1 to 'obj.position'", obj.position, {}},
  {"no field name", "bad argument #3 to 'field.get'", field.get, "MainMenu", "Transform"},
  {"a touch id of a string", "bad argument #1 to 'input.touch_down'", input.touch_down, "one", 10, 10},
  {"a touch id past int", "bad argument #1 to 'input.touch_down'", input.touch_down, 1 << 40, 10, 10},
  {"a log level that is a table", "bad argument #1 to 'log.lines'", log.lines, {}},
  {"a preference key that is a table", "bad argument #1 to 'prefs.get_int'", prefs.get_int, {}},
  {"a preference default of a string", "bad argument #2 to 'prefs.get_int'", prefs.get_int, "k", "zero"},
  -- Names past the short-string buffer: a bad argument after them must not leak them.
  {"an operation that is a table", "bad argument #2 to 'ui.click'", ui.click, "AComponentNameLongerThanFifteen", {}},
  {"a preference value of a string", "bad argument #2 to 'prefs.set_int'", prefs.set_int, "a key longer than fifteen", "x"},
  {"check's message of a table", "bad argument #2 to 'check'", check, false, {}},
  {"a class-wide field of no class", "no class", field.set_static, "Nobody", "isTutorial", true},
  {"a class-wide field that is not there", "no class-wide field", field.set_static, "MainMenu", "nothing", 1},
  {"a class-wide field given a table", "expected a number, a bool or a string", field.set_static, "MainMenu", "isTutorial", {}},
  {"active_self of a table", "bad argument #1 to 'obj.active_self'", obj.active_self, {}},
  {"active_self of nothing", "NoSuchThing", obj.active_self, "NoSuchThing"},
  {"a tag that is a table", "bad argument #1 to 'obj.tagged'", obj.tagged, {}},
  {"no tag", "bad argument #1 to 'obj.tagged'", obj.tagged},
  {"objects with no class", "no component class \"Nobody\"", obj.with, "Nobody"},
  {"objects with a class that is a table", "bad argument #1 to 'obj.with'", obj.with, {}},
  {"bounds of no path", "bad argument #1 to 'obj.bounds'", obj.bounds},
  {"bounds of nothing", "NoSuchThing", obj.bounds, "NoSuchThing"},
  {"bounds of an object without colliders", "no collider", obj.bounds, "MenuCanvas"},
  {"a path numbered 0", "bad \"#0\"", obj.position, "MainMenu#0"},
  {"a path numbered -1", "bad \"#-1\"", obj.position, "MainMenu#-1"},
  {"a path numbered in words", "bad \"#two\"", obj.position, "MainMenu#two"},
  {"a path numbered with a fraction", "bad \"#1.5\"", obj.active, "MenuCanvas/MainPanel#1.5"},
  {"a path with a bare #", "bad \"#\"", obj.children, "MenuCanvas#/MainPanel"},
  {"a path numbered past any integer", "bad \"#99999999999999999999999\"", obj.position, "MainMenu#99999999999999999999999"},
  {"a path numbered past the count", "\"MainMenu#2\" is past the 1 object", obj.position, "MainMenu#2"},
  {"a deep path numbered past the count", "\"Box#3\" is past the 1 object", obj.position, "MenuCanvas/SettingsPanel/Box#3/Title"},
  {"exists of a path numbered 0", "bad \"#0\"", obj.exists, "MainMenu#0"},
  {"a badly numbered path as an argument", "bad \"#0\"", field.set, "@MainMenu", "MainMenu", "settingsPanel", "MenuCanvas#0"},
  {"enabled given a string", "enabled", field.set, "MainMenu", "MainMenu", "enabled", "yes"},
  {"a Transform disabled", "Transform cannot be disabled", field.set, "MainMenu", "Transform", "enabled", false},
}) do
  local ok, err = pcall(table.unpack(case, 3))
  check(not ok and tostring(err):find(case[2], 1, true), case[1] .. " is an error: " .. tostring(err))
end
check(game.frame() == frameBefore, "a refused call runs no frame")
local shared = {1, 2}
ok, err = pcall(ui.click, "MainMenu", "NoSuchOperation", {shared, shared, {x = shared}})
check(not ok and err:find("bound"), "a table passed twice is not one that holds itself: " .. tostring(err))

-- Objects by path, "@Type", children, positions, fields as tables.
check(obj.exists("MenuCanvas/SettingsPanel/Box/QualityText"), "a path from the root")
check(not obj.exists("MenuCanvas/QualityText"), "a path goes through every level")
check(obj.exists("@MainMenu"), "an object by the type of its component")
check(obj.exists("MenuCanvas#1/SettingsPanel#1/Box") and not obj.exists("MainMenu#2"), "#1 is the first of a name, and #2 past it none")
check(field.get("MenuCanvas", "Canvas", "enabled") == true and field.get("MenuCanvas", "RectTransform", "enabled") == true,
      "every component reads enabled")
check(#toast.messages() == 0, "nothing was said on screen")
local kids = obj.children("SoundManager")
check(#kids == 2, "the sound player has its two sources")
obj.set_position("MainMenu", 1, 2, 3)
local x, y, z = obj.position("MainMenu")
check(x == 1 and y == 2 and z == 3, "positions round trip")
field.set("MainMenu", "Transform", "localRotation", {x = 0, y = -90, z = 0})
local _, ry = obj.rotation("MainMenu")
check(math.abs(ry - 270) < 1e-3, "angles read back in [0, 360)")
local pos = field.get("MainMenu", "Transform", "localPosition")
check(pos.x == 1 and pos[2] == 2 and pos.z == 3, "vectors as tables with x, y, z and 1, 2, 3")
check(field.get("@MainMenu", "MainMenu", "settingsPanel") == "MenuCanvas/SettingsPanel", "references as paths")
check(field.get("@SoundManager", "SoundManager", "buttonClickClip") == "buttonClickClip", "clips by name")

local s = stats()
check(s.frames > 0 and s.peak_memory_mib > 0, "stats has figures")
check(#log.lines("error") == 0, "nothing went wrong in the game itself")
check(#log.lines() > 0, "the log is readable")
ok = pcall(log.lines, "loud")
check(not ok, "an unknown level is an error")

-- A class-wide plain field is written as the game would see it.
local was = field.static("MainMenu", "isTutorial")
field.set_static("MainMenu", "isTutorial", not was)
check(field.static("MainMenu", "isTutorial") == not was, "field.set_static writes a class-wide flag")
field.set_static("MainMenu", "isTutorial", was)
