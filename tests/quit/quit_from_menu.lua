-- The menu's exit button ends the run; what was written before it must outlive the process
-- (quit_kept.lua reads it back from the same data folder).
prefs.set_int("PRIVACYPOLICEY", 1)  -- no privacy panel over the buttons
prefs.set_int("QuitProbe", 4242)
game.load_scene("menu")
ui.click("MainMenu", "EXIT")
-- The quit ends the script at the end of the frame: nothing below may run, even under pcall.
pcall(game.frames, 3)
error("the game went on after its quit call")
