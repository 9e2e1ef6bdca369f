-- Run after `--scene GamePlay --mode 1 --level 0` in the same data folder: the choice was stored
-- as the menus store it, and the ride it opens is level 1 of the level mode.
check(prefs.get_int("Mode", -1) == 1, "Mode stored as 1")
check(prefs.get_int("CurrentLevel", -1) == 0, "CurrentLevel stored as 0")
game.load_scene("GamePlay")
check(game.active_scene() == "GamePlay", "the ride opens")
check(field.get("@GameManager", "GameManager", "currentMode") == 1, "in level mode")
check(field.get("@GameManager", "GameManager", "currentLevel") == 0, "at level index 0")
check(ui.text("GamePlayPanels/MissionPanel/Box/Title") == "LEVEL 1", "the start panel says level 1")
