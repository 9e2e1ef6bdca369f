-- The analytics service as scripts see it: a list of the event names sent since the last call.
-- Neither the menu nor a ride on the test course sends an event.
local first = analytics.events()
check(type(first) == "table" and #first == 0, "no events before any scene has run")

game.load_scene("menu")
game.seconds(2)
check(#analytics.events() == 0, "the menu sends no event")

game.load_scene("Sandbox")
input.key_down("Up")
game.seconds(3)
input.key_up("Up")
local events = analytics.events()
check(#events == 0, "a ride on the test course sends no event (got " .. table.concat(events, ", ") .. ")")
check(#analytics.events() == 0, "a second call has nothing new")
