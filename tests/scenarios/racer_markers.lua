-- The player's bicycle carries its standings markers, but on the test course, which is no race,
-- its place label never shows, even with level mode stored. It has no crown: the leader's crown
-- of its own would hang over the track in the middle of the chase view.
prefs.set_int("Mode", 1)
game.load_scene("Sandbox")
game.seconds(2)

check(obj.exists("Bike/PlaceLabel") and not obj.exists("Bike/Crown"), "the bicycle has a place label and no crown")
check(field.get("Bike", "VehicleInfo", "isPlayerCar") == true, "marked as the player's")
check(field.get("Bike", "VehicleInfo", "enabled") == false, "no standings on the test course")
check(field.get("Bike/PlaceLabel", "TextMesh", "enabled") == false, "the label stays hidden")
check(field.get("Bike/PlaceLabel", "TextMesh", "text") == "", "and empty")
local standingsWarned = false
for _, line in ipairs(log.lines("warning")) do
  if line:find("position triggers", 1, true) then standingsWarned = true end
end
check(not standingsWarned, "and no standings to warn about")
prefs.delete("Mode")
