-- The house ads in the game window (run under a display): how many frames after its show a
-- house ad's panel is first drawn. Two ways in:
-- - shows from the script, each network's interstitial and a video over a ride, 10 of each. A
--   show from the script lands between two frames, so the next frame is the first that can draw
--   it: 0 frames late means the panel is on that very frame;
-- - the main menu's placement, when the game has placements, fired as a player meets it (online,
--   a 20 ms ping), 5 times: frames from the frame the panel was opened in to the one drawing it.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
game.frames(10)

local function first_drawn(object) return field.get(object, "Canvas", "firstDrawnFrame") end
local function close(component)
  if component == "HouseInterstitialPanel" then
    game.seconds(3.1)
    check(ui.click(component, "Close"), "the close control")
  else
    check(ui.click(component, "Skip"), "the skip control")
  end
  game.frames(2)
end

local panels = {
  {network = 1, kind = "interstitial", object = "HouseInterstitialAd", component = "HouseInterstitialPanel"},
  {network = 2, kind = "interstitial", object = "HouseInterstitialAd", component = "HouseInterstitialPanel"},
  {network = 3, kind = "interstitial", object = "HouseInterstitialAd", component = "HouseInterstitialPanel"},
  {network = 2, kind = "rewarded", object = "HouseVideoAd", component = "HouseVideoPanel"},
}
local worst, late, shows = 0, 0, 0
for _, p in ipairs(panels) do
  for _ = 1, 10 do
    ads.load(p.network, p.kind)
    game.seconds(0.5)
    local before = game.frame()
    check(ads.show(p.network, p.kind), string.format("network %d's %s is ready", p.network, p.kind))
    game.frames(1)
    local frames = first_drawn(p.object) - (before + 1)
    if frames ~= 0 then late = late + 1 end
    worst = math.max(worst, frames)
    shows = shows + 1
    close(p.component)
  end
end
print(string.format("house ads shown by the script: show to panel drawn, worst %d frames late, %d of %d shows late",
  worst, late, shows))

if not pcall(field.static, "AdsIds_Vexa", "adsCount") then
  print("house ads at a placement: this build has no placements")
  return
end
net.set_reachable(true)
net.set_ping_ms(20)
local counts = {}
for round = 1, 6 do
  game.load_scene("menu")
  if round > 1 then  -- the run's first main-menu placement shows nothing
    check(game.run_until(function() return obj.exists("HouseInterstitialAd") end, 3), "the main menu's placement shows")
    local opened = field.get("HouseInterstitialAd", "HouseInterstitialPanel", "openedFrame")
    game.frames(2)
    counts[#counts + 1] = first_drawn("HouseInterstitialAd") - opened
    close("HouseInterstitialPanel")
  end
  game.seconds(1)
end
table.sort(counts)
print(string.format("house ads at a placement (main menu): opened to drawn, best %d frames, worst %d over %d placements",
  counts[1], counts[#counts], #counts))
