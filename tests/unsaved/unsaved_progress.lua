-- A save that cannot be written: the player is told on screen at once, and once.
local kNotSaving = "Progress will not be saved: the save file cannot be written"
game.load_scene("menu")
local told = toast.messages()
check(#told == 1 and told[1] == kNotSaving, "the player is told progress is not saved: " .. table.concat(told, " | "))
game.seconds(5)
check(#toast.messages() == 0, "told once, not again while nothing changes")
prefs.set_int("Coins", 10)
game.load_scene("Sandbox")
check(#toast.messages() == 0, "nor on the next scene, nor at the next write that fails")
check(prefs.get_int("Coins") == 10, "the session plays on with what it has")
