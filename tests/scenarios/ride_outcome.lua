-- Levels won and lost on places, as a player sees it: the countdown, the autopilot racing the
-- rivals (held back or sped up through their path followers), the finishing place, the stars,
-- the reward and balance counting up to the exact stored amounts, the unlock, and Next.
local ride = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/ride.lua")
local gm = ride.gm

-- The countdown: "3", "2", "1", "Go" a second apart, then the ride.
ride.load(1, 0)
local rivalsAt = {}
for i, r in ipairs(ride.rivals()) do rivalsAt[i] = {obj.position(r)} end
check(not obj.active(gm("gameplayPanel")), "the HUD waits for START")
check(ui.click("GameManager", "CountTextCoroutine"), "START pressed")
local count = gm("countText")
local seen = ride.watchText(count, function() return obj.active(gm("gameplayPanel")) end, 6)
local texts = {}
for _, s in ipairs(seen) do texts[#texts + 1] = s.text end
check(table.concat(texts, ",") == "3,2,1,Go", "the countdown reads 3, 2, 1, Go: " .. table.concat(texts, ","))
for i = 2, #seen do
  check(math.abs(seen[i].at - seen[i - 1].at - 1) < 0.05,
        string.format("'%s' a second after '%s' (%.2f s)", seen[i].text, seen[i - 1].text, seen[i].at - seen[i - 1].at))
end
check(seen[1] and math.abs(game.time() - seen[1].at - 4) < 0.05, "the ride starts 4 s after the countdown began")
check(not obj.active(count), "the countdown text goes")
for i, r in ipairs(ride.rivals()) do
  local x, y, z = obj.position(r)
  check(ride.distance(x, y, z, table.unpack(rivalsAt[i])) < 0.5, "rival " .. i .. " stood still through the countdown")
end
game.seconds(1)
for i, r in ipairs(ride.rivals()) do
  local x, y, z = obj.position(r)
  check(ride.distance(x, y, z, table.unpack(rivalsAt[i])) > 3, "rival " .. i .. " rides once the ride starts")
end

-- Whole rides: the rivals' pace scaled from the start, the autopilot to the finish.
local last = #gm("levelsPrefabs") - 1
local cases = {
  {level = 0, place = 1, pace = {0.5, 0.5}, stars = "YYY", next = 1},
  {level = 1, place = 2, pace = {1.6, 0.5}, stars = "YYg"},
  {level = 3, place = 3, pace = {1.6, 1.6}, stars = "Ygg"},
  {level = last, place = 1, pace = {0.5, 0.5}, stars = "YYY", next = 0},  -- the last level: Next wraps round
}

-- The running sums a counter of `total` shows: 50 equal steps (or 1 a step under 50), then the total.
local function counted(shown, total)
  local steps, d = total > 49 and 50 or total, total > 49 and total // 50 or 1
  if #shown ~= steps + (steps * d == total and 0 or 1) then return false, "shown " .. #shown .. " values" end
  for k = 1, steps do
    if tonumber(shown[k].text) ~= k * d then return false, "step " .. k .. " shows " .. shown[k].text end
  end
  return tonumber(shown[#shown].text) == total, "ends at " .. shown[#shown].text
end

for _, case in ipairs(cases) do
  local name = string.format("level %d, place %d: ", case.level, case.place)
  prefs.set_int("Coins", 250)
  prefs.set_int("LevelsUnlocked", case.level)
  ride.load(1, case.level)
  prefs.set_int("GameTime", 0)  -- after the last ride's scene has added its own time
  local loadedAt = game.time()
  local reward = field.get(gm("levelInfo"), "LevelInfo", "levelReward")
  check(ride.start(), name .. "the ride starts")
  for i, r in ipairs(ride.rivals()) do
    call(r, "PathFollower", "ChangeSpeed", field.get(r, "PathFollower", "speed") * case.pace[i])
  end
  ride.autopilot(true)
  local t0 = game.time()
  check(game.run_until(function() return gm("isGameOver") end, 200), name .. "the ride ends")
  print(string.format("%sfinished in %.1f s", name, game.time() - t0))
  check(gm("finishCounter") == case.place, name .. "finishes in place " .. gm("finishCounter"))

  -- The reward is stored at the finish, before any of it is shown.
  local hud = tonumber(ui.text(gm("coinsTextGameplay")))
  check(hud >= 250, name .. "the HUD shows the balance with the coins picked up: " .. hud)
  check(prefs.get_int("Coins") == hud + reward, name .. "the balance and the reward are stored at once")
  local unlocked = prefs.get_int("LevelsUnlocked")
  check(unlocked == (case.place == 1 and case.level + 1 or case.level), name .. "levels unlocked: " .. unlocked)

  local panel = gm("missionCompletePanel")
  local finishedAt = game.time()
  check(game.run_until(function() return obj.active(panel) end, 8), name .. "the complete panel comes up")
  check(math.abs(game.time() - finishedAt - 6) < 0.1, name .. "6 s after the finish")
  check(not obj.active(gm("gameplayPanel")), name .. "the HUD is gone")

  local rewardShown = ride.watchText(gm("levelCompleteRewardText"), function()
    return obj.active(gm("coinsTextGameComplete")) and ui.text(gm("coinsTextGameComplete")) ~= "0" end, 8)
  local balanceShown = ride.watchText(gm("coinsTextGameComplete"), function()
    return ui.text(gm("coinsTextGameComplete")) == tostring(prefs.get_int("Coins")) end, 8)
  game.seconds(0.5)
  -- The counter holds its scene text, 0, while the stars come; the count starts after them.
  if rewardShown[1] and rewardShown[1].text == "0" then table.remove(rewardShown, 1) end
  check(ride.starsShown() == case.stars, name .. "stars " .. case.stars .. ": " .. ride.starsShown())
  local ok, why = counted(rewardShown, reward)
  check(ok, name .. "the reward counts up to " .. reward .. ": " .. why)
  -- The balance counter starts from 0 in the same frame as the reward's last value; skip the 0.
  if balanceShown[1] and balanceShown[1].text == "0" then table.remove(balanceShown, 1) end
  ok, why = counted(balanceShown, prefs.get_int("Coins"))
  check(ok, name .. "the balance counts up to the stored " .. prefs.get_int("Coins") .. ": " .. why)
  check(ui.text(gm("levelCompleteRewardText")) == tostring(reward), name .. "the reward stays shown")

  local first = case.place == 1
  check(ui.visible(gm("nextButton")) == first, name .. (first and "Next offered" or "no Next"))
  check(ui.visible(gm("unlockNextLevelText")) == not first, name .. (first and "no" or "the") .. " not-first notice")
  check(obj.active(gm("firstPosAnim")) == first, name .. "first place celebrated only when first")
  if case.next then
    local played = game.time() - loadedAt
    check(ui.click("GameManager", "Next"), name .. "Next pressed")
    check(prefs.get_int("CurrentLevel") == case.next, name .. "Next stores level " .. case.next)
    check(game.run_until(function() return obj.active(gm("missionPanel")) end, 3), name .. "and loads it")
    check(math.abs(prefs.get_int("GameTime") - played) <= 1,
          string.format("%sthe ride's %.0f s counted once: GameTime %d", name, played, prefs.get_int("GameTime")))
    check(gm("currentLevel") == case.next and gm("livesCounter") == 3 and gm("time") == 0, name .. "a fresh ride of it")
    check(ui.text(gm("objectiveText")) == field.get(gm("levelInfo"), "LevelInfo", "objective"), name .. "with its objective")
  else
    check(ui.click("GameManager", "Next") == false, name .. "Next cannot be pressed")
  end
end
