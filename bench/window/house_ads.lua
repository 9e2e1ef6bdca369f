-- The house ads in the game window (run under a display): each network's interstitial and a
-- video fired over a ride, 10 times each, and the frames from the show to the panel first drawn.
-- A show from the script lands between two frames, so the next frame is the first that can draw
-- it: 0 frames late means the panel is on that very frame, as a placement firing inside a frame
-- has it on the frame it fired in.
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
prefs.set_int("Mode", 1)
prefs.set_int("CurrentLevel", 0)
game.load_scene("GamePlay")
game.frames(10)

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
    local drawn = field.get(p.object, "Canvas", "drawnFrame")
    local frames = drawn - (before + 1)
    if frames ~= 0 then late = late + 1 end
    worst = math.max(worst, frames)
    shows = shows + 1
    if p.component == "HouseInterstitialPanel" then
      game.seconds(3.1)
      check(ui.click(p.component, "Close"), "the close control")
    else
      check(ui.click(p.component, "Skip"), "the skip control")
    end
    game.frames(2)
  end
end
print(string.format("house ads: show to panel drawn, worst %d frames late, %d of %d shows late", worst, late, shows))
