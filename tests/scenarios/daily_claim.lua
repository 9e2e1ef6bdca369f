-- daily.claim(day) as scripts see it: it only makes the calendar report the day to its
-- listeners, returning how many heard it; the stored row is left alone, and any day number is
-- passed on, so a listener's refusal of days outside 1 to 7 can be tried.
game.load_scene("menu")
game.frames(2)
check(not prefs.has("fw.daily.lastClaim"), "nothing claimed on a fresh run")

for _, day in ipairs({1, 7, 0, 8, -3}) do
  local heard = daily.claim(day)
  check(math.type(heard) == "integer" and heard >= 0, "daily.claim(" .. day .. ") says how many listeners heard it")
end
check(not prefs.has("fw.daily.lastClaim"), "a report does not claim a day")

for _, bad in ipairs({"two", 2.5, 2 ^ 40}) do
  local ok, err = pcall(daily.claim, bad)
  check(not ok, "daily.claim(" .. tostring(bad) .. ") is an error")
end
local ok = pcall(daily.claim)
check(not ok, "daily.claim without a day is an error")
