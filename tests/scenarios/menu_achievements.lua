-- The achievements: each entry and the badge follow the stored flags as soon as the menu opens,
-- claiming pays once and every balance shows it, a ride's earnings mark achievement 5 even when
-- the player leaves while the counters run; the coins panel's offers and its close control.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
ads.set_ready(1, "rewarded", false)  -- the scripted networks: no house video covering the menu

local M = "AchievementsManager"
local panel = "MenuCanvas/AchievementsPanel"
local badge = "MenuCanvas/MainPanel/Achievements/Notification"
local coin_text = "MenuCanvas/MainPanel/CoinsText"
local store = "@DatabaseManager"
local function coins() return call(store, "DatabaseManager", "GetCoins") end
local function entry(i) return panel .. "/Box/Entry" .. i end

local function clear()
  for i = 0, 6 do
    prefs.delete("Achievement" .. i .. "Available")
    prefs.delete("Achievement" .. i .. "Claimed")
  end
end
-- The six entries as seen in the open list: B a claim button, M the claimed mark, - neither.
local function entries()
  local s = ""
  for i = 1, 6 do
    local b, m = ui.visible(entry(i) .. "/ClaimButton"), ui.visible(entry(i) .. "/ClaimedImage")
    s = s .. (b and m and "?" or b and "B" or m and "M" or "-")
  end
  return s
end
local function open_list()
  check(ui.click(M, "OpenPanel"), "the main panel's ACHIEVEMENTS button opens the list")
  game.frames(1)
end
local function close_list()
  check(ui.click(M, "ClosePanel"), "the list has a close control")
  game.frames(1)
end

-- Every entry names its goal and reward.
game.load_scene("menu")
local list = field.get("@" .. M, M, "achievements")
check(#list == 7, "entries for numbers 0 to 6 (" .. #list .. ")")
for i = 1, 6 do
  check(list[i + 1].reward > 0, "achievement " .. i .. " pays coins")
  check(ui.text(entry(i) .. "/Reward") == tostring(list[i + 1].reward), "entry " .. i .. " shows its reward")
  check(#ui.text(entry(i) .. "/Title") > 5, "entry " .. i .. " says its goal")
end

-- Each case: flags stored before the menu opens, the entries, the badge.
local cases = {
  {name = "nothing stored", flags = {}, shows = "------", badge = false},
  {name = "4 available", flags = {{4, 1, 0}}, shows = "---B--", badge = true},
  {name = "4 claimed and still available", flags = {{4, 1, 1}}, shows = "---M--", badge = false},
  {name = "available other than 1", flags = {{2, 2, 0}}, shows = "------", badge = false},
  {name = "a mix", flags = {{1, 1, 0}, {3, 0, 1}, {6, 1, 0}, {5, 0, 0}}, shows = "B-M--B", badge = true},
}
for _, c in ipairs(cases) do
  clear()
  for _, f in ipairs(c.flags) do
    prefs.set_int("Achievement" .. f[1] .. "Available", f[2])
    prefs.set_int("Achievement" .. f[1] .. "Claimed", f[3])
  end
  game.load_scene("menu")
  check(ui.visible(badge) == c.badge, c.name .. ": the badge " .. (c.badge and "shows" or "is hidden") .. " as the menu opens")
  open_list()
  check(entries() == c.shows, c.name .. ": entries " .. c.shows .. " (" .. entries() .. ")")
  close_list()
end

-- Claiming 4 pays once, with another entry still claimable.
clear()
prefs.set_int("Achievement4Available", 1)
prefs.set_int("Achievement1Available", 1)
game.load_scene("menu")
local start = coins()
local reward = list[5].reward
open_list()
check(ui.click(M, "ClaimAchievement", 4), "entry 4's claim button")
game.frames(1)
check(coins() == start + reward, "pays " .. reward .. " (" .. (coins() - start) .. ")")
check(entries() == "B--M--", "entry 4 shows its mark (" .. entries() .. ")")
check(prefs.get_int("Achievement4Claimed") == 1 and prefs.get_int("Achievement4Available") == 0, "stored as claimed")
check(not ui.click(M, "ClaimAchievement", 4), "its claim button is gone")
check(coins() == start + reward, "so it pays once")
close_list()
check(ui.text(coin_text) == tostring(coins()), "the main menu's coins show the balance (" .. ui.text(coin_text) .. ")")
check(not ui.visible(badge), "the claim puts the badge out")
ui.click("MainMenu", "Play")
ui.click("MainMenu", "BackFromModes")
game.frames(1)
check(ui.visible(badge), "back on the main panel, entry 1 lights it again")

-- The bicycle screen reads the balance when it opens; with no coin text of its own there is
-- nothing to compare yet.
ui.click("MainMenu", "Play")
ui.click("MainMenu", "SelectMode", 1)
game.frames(1)
local ok, shop_text = pcall(field.get, "@VehicleSelection", "VehicleSelection", "coinsText")
if ok and shop_text then
  check(ui.text(shop_text) == tostring(coins()), "the bicycle screen shows the new balance (" .. ui.text(shop_text) .. ")")
else
  print("the bicycle screen has no coin text yet")
end

-- A reload keeps it claimed; Escape closes the list.
game.load_scene("menu")
check(ui.visible(badge), "entry 1 is still claimable after a reload")
open_list()
check(entries() == "B--M--", "entry 4 stays claimed (" .. entries() .. ")")
input.tap("Escape")
game.frames(3)
check(not ui.visible(panel), "Escape closes the list")

-- A flag set while the menu is open (the level screen) shows once the main panel is back.
clear()
game.load_scene("menu")
check(not ui.visible(badge), "no badge")
ui.click("MainMenu", "Play")
prefs.set_int("Achievement6Available", 1)
ui.click("MainMenu", "BackFromModes")
game.frames(1)
check(ui.visible(badge), "the badge follows the flag when the main panel shows again")

-- The walkthrough's dimming covers the achievements and coins buttons.
prefs.set_int("TutorialShowed", 0)
game.load_scene("menu")
check(not ui.click(M, "OpenPanel") and not ui.click("MainMenu", "OpenStore"), "the walkthrough covers them")
prefs.set_int("TutorialShowed", 1)

-- The coins panel: its balance and the five-video progress, the offers ask for a video, the
-- direct video asks networks 2 and 3 only, and it closes.
prefs.set_int("Video2Count", 3)
game.load_scene("menu")
local shop = "MenuCanvas/StorePanel"
check(not ui.visible(shop), "the coins panel is hidden at first")
check(ui.click("MainMenu", "OpenStore"), "the coins button by the balance opens it")
game.frames(1)
check(ui.visible(shop .. "/Box"), "the coins panel shows")
check(ui.text(shop .. "/Box/CoinsText") == tostring(coins()), "with the balance")
check(ui.text(shop .. "/Box/Offer2/Reward2Text") == "3 / 5", "and the videos toward the big offer")
local P = "CoinOffersPanel"
local function shown()
  local s = {}
  for _, a in ipairs(ads.shown()) do s[#s + 1] = a.network .. ":" .. a.kind end
  return table.concat(s, ",")
end
ads.set_ready(2, "rewarded", true)
for offer = 1, 3 do
  ads.next_result(2, "skipped")
  ads.shown()
  check(ui.click(P, "WatchOffer", offer), "offer " .. offer .. " has a watch button")
  game.frames(2)
  check(field.get("@" .. P, P, "currentReward") == offer, "offer " .. offer .. " notes itself")
  check(shown() == "2:rewarded", "offer " .. offer .. " asks for a rewarded video")
end
local direct = {
  -- ready: network 1, 2, 3; what shows
  {{true, true, true}, "2:rewarded"},
  {{true, false, true}, "3:rewarded_interstitial"},
  {{true, false, false}, ""},
}
for _, d in ipairs(direct) do
  ads.set_ready(1, "rewarded", d[1][1])
  ads.set_ready(2, "rewarded", d[1][2])
  ads.set_ready(3, "rewarded_interstitial", d[1][3])
  ads.next_result(2, "skipped")
  ads.shown()
  toast.messages()
  check(ui.click(P, "WatchDirectVideo"), "the direct video control")
  game.frames(2)
  check(shown() == d[2], "the direct video shows '" .. d[2] .. "' (" .. shown() .. ")")
  check(#toast.messages() == 0, "and says nothing")
end
check(ui.click(P, "Close"), "the coins panel's close control")
game.frames(1)
check(not ui.visible(shop), "closes it")
ui.click("MainMenu", "OpenStore")
input.tap("Escape")
game.frames(3)
check(not ui.visible(shop), "Escape closes it too")

-- A level won and left from its complete panel while the counters still run: its reward is in
-- "GameEarnings" and marks achievement 5 on crossing 50000, and the menu offers it.
clear()
check(ride.load(1, 0), "the ride loads")
local level_reward = field.get(ride.gm("levelInfo"), "LevelInfo", "levelReward")
prefs.set_int("GameEarnings", 50000 - level_reward)
check(ride.start(), "the ride starts")
input.tap("L")
check(game.run_until(function() return obj.active(ride.gm("missionCompletePanel")) end, 8), "the complete panel shows")
check(ui.click("GameManager", "Home"), "Home while the counters run")
game.run_until(function() return game.active_scene() == "menu" end, 5)
check(prefs.get_int("GameEarnings") == 50000, "the reward counts (" .. prefs.get_int("GameEarnings") .. ")")
check(prefs.get_int("Achievement5Available") == 1, "achievement 5 is claimable")
game.frames(2)
check(ui.visible(badge), "the menu's badge shows it")
open_list()
check(entries() == "----B-", "entry 5 can be claimed (" .. entries() .. ")")
check(#log.lines("error") == 0, "nothing went wrong")
