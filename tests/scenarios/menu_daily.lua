-- The main menu's daily reward grants, day by day as the calendar reports them; the calendar
-- panel claims through the calendar, so its grant comes once; the menu's three outside links.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
game.frames(1)

local store = "@DatabaseManager"
local function coins() return call(store, "DatabaseManager", "GetCoins") end
local function owned(i) return call(store, "DatabaseManager", "GetVehicleUnlocked", i) == 1 end
local function owned_list()
  local list = {}
  for i = 0, 19 do
    if owned(i) then list[#list + 1] = i end
  end
  return table.concat(list, ",")
end
local function set_owned(list)
  for i = 0, 19 do prefs.delete("Vehicle" .. i) end
  for _, i in ipairs(list) do prefs.set_int("Vehicle" .. i, 1) end
end
local function all_of(n)
  local list = {}
  for i = 0, n - 1 do list[#list + 1] = i end
  return list
end
local coin_text = "MenuCanvas/MainPanel/CoinsText"

-- Each case: the owned bicycles before, the days claimed in turn, the coins they add and the
-- owned bicycles after.
local cases = {
  {name = "day 1",                 before = {},        days = {1}, coins = 1000,  after = ""},
  {name = "day 2 on a fresh store", before = {},        days = {2}, coins = 0,     after = "0"},
  {name = "day 2 after day 6",     before = {},        days = {6, 2}, coins = 0,  after = "0,1,2,3,4,5,6"},
  {name = "day 2 skips owned ones", before = {0, 1, 3}, days = {2}, coins = 0,     after = "0,1,2,3"},
  {name = "day 2 with all owned",  before = all_of(20), days = {2}, coins = 0,     after = table.concat(all_of(20), ",")},
  {name = "day 3",                 before = {},        days = {3}, coins = 10000, after = ""},
  {name = "day 4",                 before = {},        days = {4}, coins = 20000, after = ""},
  {name = "day 5",                 before = {},        days = {5}, coins = 40000, after = ""},
  {name = "day 6 with 0-5 owned",  before = all_of(6), days = {6}, coins = 0,     after = "0,1,2,3,4,5"},
  {name = "day 7",                 before = {},        days = {7}, coins = 50000, after = ""},
  {name = "day 0",                 before = {},        days = {0}, coins = 0,     after = ""},
  {name = "day 8",                 before = {},        days = {8}, coins = 0,     after = ""},
  {name = "day -1",                before = {},        days = {-1}, coins = 0,    after = ""},
}
for _, c in ipairs(cases) do
  set_owned(c.before)
  local expected_after = c.after
  local start = coins()
  local shown_before = ui.text(coin_text)
  for _, day in ipairs(c.days) do
    check(daily.claim(day) == 1, c.name .. ": the menu hears day " .. day)
  end
  check(coins() == start + c.coins, c.name .. ": adds " .. c.coins .. " coins (" .. (coins() - start) .. ")")
  check(owned_list() == expected_after, c.name .. ": owns " .. expected_after .. " (" .. owned_list() .. ")")
  if c.coins > 0 then
    check(ui.text(coin_text) == tostring(coins()), c.name .. ": the coin text shows the balance (" .. ui.text(coin_text) .. ")")
  else
    check(ui.text(coin_text) == shown_before, c.name .. ": the coin text stays")
  end
end
check(prefs.get_int("Coins") == coins(), "the balance is stored")

-- The calendar panel: hidden at first, opened from the main panel, a claim there grants day 1
-- once, and it closes again.
local panel = "MenuCanvas/DailyRewardPanel/DailyCalendar/Title"
prefs.delete("fw.daily.lastClaim")
game.load_scene("menu")
game.frames(1)
check(not ui.visible(panel), "the calendar is hidden at start")
check(ui.click("MainMenu", "dailyreward"), "the main panel has a DAILY REWARD button")
game.frames(1)
check(ui.visible(panel), "the calendar shows")
check(ui.text("MenuCanvas/DailyRewardPanel/DailyCalendar/Day7/Prize") == "50000 coins", "day 7's cell says its prize")
local start = coins()
check(ui.click("DailyCalendarPanel", "Claim"), "today's cell can be claimed")
game.frames(1)
check(coins() == start + 1000, "the claim grants day 1, once (" .. (coins() - start) .. ")")
check(ui.text(coin_text) == tostring(coins()), "and the coin text shows it")
check(not ui.click("DailyCalendarPanel", "Claim"), "today's claim is taken")
check(coins() == start + 1000, "nothing more")
check(ui.click("MainMenu", "CloseDailyReward"), "the calendar has a close control")
game.frames(1)
check(not ui.visible(panel), "and it closes")
ui.click("MainMenu", "dailyreward")
input.tap("Escape")
game.frames(3)
check(not ui.visible(panel), "Escape closes it too")
check(ui.visible(coin_text), "back on the main panel")

-- During the walkthrough its dimming covers the links and the calendar button.
prefs.set_int("TutorialShowed", 0)
game.load_scene("menu")
check(not ui.click("MainMenu", "dailyreward") and not ui.click("MainMenu", "RateUs"), "the walkthrough covers them")
prefs.set_int("TutorialShowed", 1)

-- Each load makes a new menu, and only the live one listens.
game.load_scene("menu")
check(daily.claim(1) == 1, "one listener after a reload")

-- The outside links: each button hands its own link to the opener.
urls.opened()
local links = {
  {"RateUs", "https://freewheel.example.org/store/app?id=org.example.freewheel"},
  {"MoreGame", "https://freewheel.example.org/more-games"},
  {"privacypolicybtn", "https://freewheel.example.org/privacy"},
}
for _, l in ipairs(links) do
  check(ui.click("MainMenu", l[1]), l[1] .. " has a button on the main panel")
  local opened = urls.opened()
  check(#opened == 1 and opened[1] == l[2], l[1] .. " opens " .. l[2] .. " (" .. table.concat(opened, " ") .. ")")
end

-- Once the menu is gone, a claim grants nothing.
game.load_scene("Sandbox")
set_owned({})
local before = coins()
for day = 1, 7 do check(daily.claim(day) == 0, "nobody listens to day " .. day .. " outside the menu") end
check(coins() == before and owned_list() == "", "and nothing is granted")
check(#log.lines("error") == 0, "nothing went wrong")
