-- The settings panel and the sound service: first opening, quality steps, the sound switch,
-- and one sound player across menu loads.
local function played_count(name)
  local n = 0
  for _, c in ipairs(audio.played()) do if c == name then n = n + 1 end end
  return n
end

game.load_scene("menu")
-- Fresh install: the menu plays with the sound on (its default for "Sound" is 1).
check(audio.listener_volume() == 1.0, "the menu starts with the volume at 1")
-- The privacy prompt covers the menu, and the walkthrough locks the settings button.
check(obj.active("PrivacyPolicy"), "privacy prompt shown on a fresh install")
check(ui.click("MainMenu", "OpenSettings") == false, "settings can't be reached under the prompt")
check(ui.click("MainMenu", "privacypolicyaccept"), "the prompt can be accepted")
check(prefs.get_int("PRIVACYPOLICEY") == 1 and not obj.active("PrivacyPolicy"), "acceptance stored")
check(field.static("MainMenu", "isTutorial") == true, "walkthrough on a fresh install")
check(not ui.interactable("SettingsButton"), "settings button locked during the walkthrough")

-- After the walkthrough the settings button works.
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
check(not obj.active("PrivacyPolicy"), "no privacy prompt once accepted")
check(field.static("MainMenu", "isTutorial") == false, "no walkthrough once it was shown")
check(game.quality() == 1, "the engine starts at its own quality index")
check(not prefs.has("QualityLevel"), "nothing applied before the panel opens")
audio.played()

-- First opening: medium is applied (one click), the sound reads "off" (default 0).
check(ui.click("MainMenu", "OpenSettings"), "settings open")
game.frames(1)
check(obj.active("SettingsPanel"), "the panel is shown")
check(ui.text("QualityText") == "Medium", "label Medium")
check(prefs.get_int("QualityLevel") == 2 and game.quality() == 1, "medium stored, engine index 1")
check(field.get("@Settings", "Settings", "qualityLevel") == 2, "qualityLevel 2")
check(audio.listener_volume() == 0.0, "first opening reads Sound with default 0: volume 0")
check(field.get("@Settings", "Image", "sprite") == "soundOff"
      or field.get("SoundButton", "Image", "sprite") == "soundOff", "the off icon")
check(played_count("buttonClickClip") == 2, "applying medium clicks, and so does opening")

-- One press of the sound switch stores 1 and restores the sound, without a click.
check(ui.click("Settings", "SetSound"))
check(prefs.get_int("Sound") == 1 and audio.listener_volume() == 1.0, "sound on")
check(field.get("SoundButton", "Image", "sprite") == "soundOn", "the on icon")
check(played_count("buttonClickClip") == 0, "the sound switch does not click")
ui.click("Settings", "SetSound")
check(prefs.get_int("Sound") == 0 and audio.listener_volume() == 0.0, "and off again")
ui.click("Settings", "SetSound")

-- Stepping: Left raises, Right lowers; Right reaches the silent position 0.
local steps = {
  {"Left", 3, "High", 3, 2},
  {"Left", 3, "High", 3, 2},           -- at high, Left re-applies high
  {"Right", 2, "Medium", 2, 1},
  {"Right", 1, "Low", 1, 1},           -- low and medium share engine index 1
  {"Right", 0, "Low", 1, 1},           -- 0: nothing applied, label and key stay at low
  {"Left", 1, "Low", 1, 1},            -- back to low, applied again
  {"IncreaseQuality", 2, "Medium", 2, 1},
  {"IncreaseQuality", 3, "High", 3, 2},
  {"IncreaseQuality", 3, "High", 3, 2},
  {"DecreaseQuality", 2, "Medium", 2, 1},
  {"DecreaseQuality", 1, "Low", 1, 1},
  {"DecreaseQuality", 1, "Low", 1, 1},
}
for _, s in ipairs(steps) do
  local op, q, label, stored, index = s[1], s[2], s[3], s[4], s[5]
  audio.played()
  check(ui.click("Settings", op), op .. " reaches its button")
  check(field.get("@Settings", "Settings", "qualityLevel") == q, op .. ": qualityLevel " .. q)
  check(ui.text("QualityText") == label, op .. ": label " .. label)
  check(prefs.get_int("QualityLevel") == stored, op .. ": stored " .. stored)
  check(game.quality() == index, op .. ": engine index " .. index)
  check(played_count("buttonClickClip") == (q == 0 and 0 or 1), op .. ": clicks when it applies")
end
call("@Settings", "Settings", "SetHighQuality")
check(field.get("@Settings", "Settings", "qualityLevel") == 1, "applying directly leaves qualityLevel alone")
check(game.quality() == 2 and ui.text("QualityText") == "High", "high applied")

-- Back hides the panel without a sound; opening it again does not start it up again.
audio.played()
check(ui.click("Settings", "Back"))
check(not obj.active("SettingsPanel"), "Back hides the panel")
check(#audio.played() == 0, "Back makes no sound")
ui.click("MainMenu", "OpenSettings")
game.frames(1)
check(played_count("buttonClickClip") == 1, "a second opening only clicks")

-- Reloading the menu keeps one sound player, and effects playing go on.
call("@SoundManager", "SoundManager", "PlayOneShotClip", "coinsCounting")
audio.stopped()
game.load_scene("menu")
check(obj.count("SoundManager") == 1, "one sound player after a reload")
check(field.static("SoundManager", "instance"), "the sound player is still there")
check(audio.stopped() == 0, "nothing was cut by the reload")
check(audio.listener_volume() == 1.0, "the menu re-applies the stored sound (on)")

-- A stored level outside 1..3 applies nothing and leaves the label as the scene has it.
prefs.set_int("QualityLevel", 7)
game.load_scene("menu")
local label = ui.text("QualityText")
local index = game.quality()
ui.click("MainMenu", "OpenSettings")
game.frames(1)
check(ui.text("QualityText") == label and game.quality() == index, "an unknown level applies nothing")
check(prefs.get_int("QualityLevel") == 7, "and stores nothing")

-- The copy of the sound player that a menu load brings never starts its own music.
audio.played()
game.load_scene("menu")
check(played_count("bgMusic") == 0, "no second start of the music")
check(field.get("SoundManager/Music", "AudioSource", "playing"), "the first music source plays on")
