-- The main menu's rating pop-up: shown only when the downloaded prompt settings say exactly
-- "YES"; its close cross comes 3 s after it; RATE opens the store page, notes the rating and its
-- 1000 in "coincollected" (the coin balance stays as it was), closes, and thanks the player for
-- 2 s; the cross closes it with nothing written.
local popup = "MenuCanvas/RatingPopup/IncentiveRating"
local cross = popup .. "/Box/Cross"
local thanks = "MenuCanvas/RatingPopup/ThanksNote"
local storeUrl = "https://freewheel.example.org/store/app?id=org.example.freewheel"
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)

local function open_menu(setting)
  if setting == nil then prefs.delete("CanshowCustomPopup") else prefs.set_string("CanshowCustomPopup", setting) end
  game.load_scene("menu")
  return game.time()
end

-- The setting is compared exactly, letter case and all.
for _, c in ipairs({{nil, false}, {"", false}, {"YES", true}, {"yes", false}, {"Yes", false}, {"YES ", false},
                    {"NO", false}}) do
  open_menu(c[1])
  game.frames(2)
  check(obj.active(popup) == c[2], "\"" .. tostring(c[1]) .. "\" " .. (c[2] and "shows" or "does not show") .. " the pop-up")
end

-- The cross: hidden for the first 3 s, then there; it closes the pop-up and writes nothing.
local t0 = open_menu("YES")
check(not obj.active(cross), "no cross at first")
check(game.run_until(function() return obj.active(cross) end, 5), "the cross comes")
local waited = game.time() - t0
check(math.abs(waited - 3) < 0.05, string.format("after 3 s (%.3f)", waited))
urls.opened()
check(ui.click("coldisable", "Set1"), "the cross can be pressed")
game.frames(1)
check(not obj.active(popup) and not obj.active(thanks), "it closes the pop-up without thanks")
check(#urls.opened() == 0 and not prefs.has("AlreadyRated") and not prefs.has("coincollected"), "and writes nothing")

-- Escape does what the cross does, and only once the cross is there.
open_menu("YES")
input.tap("Escape")
game.frames(2)
check(obj.active(popup), "Escape before the cross leaves the pop-up")
game.run_until(function() return obj.active(cross) end, 5)
input.tap("Escape")
game.frames(2)
check(not obj.active(popup) and not obj.active(thanks), "Escape closes it once the cross shows")

-- RATE: the store page, the two notes, the balance untouched, a thank-you for 2 s.
prefs.set_int("coincollected", 250)
open_menu("YES")
local coins = call("@DatabaseManager", "DatabaseManager", "GetCoins")
check(ui.click("IncentiveRate", "Clicked"), "RATE can be pressed before the cross shows")
local opened = urls.opened()
check(#opened == 1 and opened[1] == storeUrl, "RATE opens the store page (" .. table.concat(opened, " ") .. ")")
check(prefs.get_int("AlreadyRated") == 1, "the rating is noted")
check(prefs.get_int("coincollected") == 1250, "1000 more in coincollected (" .. prefs.get_int("coincollected") .. ")")
check(call("@DatabaseManager", "DatabaseManager", "GetCoins") == coins, "the coin balance is as it was")
game.frames(1)
check(not obj.active(popup), "the pop-up is gone")
check(obj.active(thanks), "the thank-you shows")
local shownAt = game.time()
check(game.run_until(function() return not obj.active(thanks) end, 4), "the thank-you goes")
local stayed = game.time() - shownAt
check(math.abs(stayed - 2) < 0.05, string.format("after 2 s (%.3f)", stayed))
