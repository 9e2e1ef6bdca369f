-- The bicycle shop: browsing to both ends of the row, buying with the exact balance and with too
-- few coins, the two self-contained video offers and how each ending grants, the rating bars and
-- the sliding row, free ride with the browsed bicycle, and the showcase camera under one finger.
local S = "@VehicleSelection"
local P = "MenuCanvas/VehicleSelectionPanel/"
local function get(name) return field.get(S, "VehicleSelection", name) end
local function b() return field.get("@DatabaseManager", "DatabaseManager", "currentVehicle") end
local function visible(name) return ui.visible(get(name)) end
local function coinsShown() return ui.text(get("coinsText")) end

local function open(coins)
  prefs.delete_all()
  prefs.set_int("PRIVACYPOLICEY", 1)
  prefs.set_int("TutorialShowed", 1)
  game.load_scene("menu")
  -- The store's balance in memory outlives the menu: set it through the store.
  local D = "@DatabaseManager"
  local have = call(D, "DatabaseManager", "GetCoins")
  call(D, "DatabaseManager", "SubtractCoins", have)
  call(D, "DatabaseManager", "AddCoins", coins or 0)
  assert(ui.click("MainMenu", "Play"))
  assert(ui.click("MainMenu", "SelectMode", 1))
  game.frames(1)
end
local function browseTo(i)
  while b() < i do assert(ui.click("VehicleSelection", "Next")) end
  while b() > i do assert(ui.click("VehicleSelection", "Previous")) end
end

-- First visit: only bicycle 0 is owned; the row's ends hide their arrow and a press past them
-- only clicks.
open(0)
local prices = get("prices")
local n = #get("vehicles")
check(n >= 8 and #prices == n and #get("race") == n and #get("brake") == n and #get("handling") == n,
      "one price and three ratings for each of the " .. n .. " bicycles")
check(prices[1] == 0, "the first bicycle is free")
for i = 2, n do check(prices[i] > prices[i - 1], "bicycle " .. (i - 1) .. " costs more than the one before") end
local owned = get("vehiclesUnlocked")
check(owned[1] == true, "bicycle 0 is owned though nothing is stored for it")
for i = 2, n do check(owned[i] == false, "bicycle " .. (i - 1) .. " is not owned yet") end
check(b() == 0 and visible("driveButton") and not visible("buyButton"), "bicycle 0 shows DRIVE, no BUY")
check(not visible("perivous") and visible("next"), "at bicycle 0 only the Next arrow shows")
check(ui.click("VehicleSelection", "Next"), "Next")
check(b() == 1, "Next shows bicycle 1")
check(visible("buyButton") and not visible("driveButton"), "a locked bicycle shows BUY, not DRIVE")
check(ui.text(get("priceText")) == "BUY : " .. prices[2], "the price label reads BUY : " .. prices[2])
check(visible("perivous"), "the Previous arrow comes back")
browseTo(n - 1)
check(not visible("next") and visible("perivous"), "at the last bicycle only the Previous arrow shows")
check(ui.text(get("priceText")) == "BUY : " .. prices[n], "the last one's price shows")
audio.played()
local target = get("targetPos").x
call(S, "VehicleSelection", "Next")
local clicks = audio.played()
check(b() == n - 1 and get("targetPos").x == target, "Next at the last bicycle moves nothing")
check(#clicks == 1 and clicks[1] == "buttonClickClip", "it only clicks")
browseTo(0)
check(not visible("perivous") and visible("next") and visible("driveButton"), "back at bicycle 0: Next and DRIVE")
call(S, "VehicleSelection", "Previous")
check(b() == 0 and get("targetPos").x == 0, "Previous at bicycle 0 moves nothing")

-- Buying with exactly the price; then with one coin short, which changes nothing but opens the
-- not-enough-coins prompt, and its X closes it.
open(prices[2])
browseTo(1)
check(ui.click("VehicleSelection", "BuyVehicle"), "BUY with exactly " .. prices[2])
check(prefs.get_int("Coins") == 0 and coinsShown() == "0", "the balance is 0, stored and shown")
check(prefs.get_int("Vehicle1") == 1 and get("vehiclesUnlocked")[2], "bicycle 1 is owned")
check(visible("driveButton") and not visible("buyButton"), "DRIVE replaces BUY")
check(not visible("notEnoughCashPanel"), "a purchase that spends the whole balance is no shortfall")
browseTo(2)
call("@DatabaseManager", "DatabaseManager", "AddCoins", prices[3] - 1)
game.frames(1)
check(ui.click("VehicleSelection", "BuyVehicle"), "BUY one coin short")
check(prefs.get_int("Coins") == prices[3] - 1 and prefs.get_int("Vehicle2") == 0, "nothing is spent, nothing owned")
check(get("vehiclesUnlocked")[3] == false and visible("buyButton") and not visible("driveButton"), "BUY stays")
check(visible("notEnoughCashPanel"), "the not-enough-coins prompt opens")
check(ui.click("VehicleSelection", "CloseNotEnoughCashPanel"), "its X")
check(not visible("notEnoughCashPanel"), "closes it")
ui.click("VehicleSelection", "BuyVehicle")
input.tap("Escape")
game.frames(3)
check(not visible("notEnoughCashPanel") and ui.visible(P .. "BackButton"), "Escape closes the prompt, not the shop")

-- Leaving and coming back keeps the shown bicycle; owned flags are read again from the store.
check(ui.click("VehicleSelection", "Back"), "BACK")
prefs.set_int("Vehicle2", 1)
check(ui.click("MainMenu", "SelectMode", 1), "back to the shop")
check(b() == 2 and get("vehiclesUnlocked")[3] == true, "same bicycle, now owned from the store")

-- The screen's own videos: the coins video adds 500 only when watched to the end; the unlock
-- video owns the shown bicycle, and on bicycle 2 makes achievement 2 claimable unless claimed.
open(0)
ads.set_ready(2, "rewarded", true)
local function watch(op, result)
  ads.next_result(2, result)
  call(S, "VehicleSelection", op)
  game.frames(1)
end
for _, c in ipairs({{"failed", 0}, {"skipped", 0}, {"finished", 500}}) do
  watch("ShowRewardedAd", c[1])
  check(prefs.get_int("Coins") == c[2] and coinsShown() == tostring(c[2]), "a " .. c[1] .. " coins video leaves " .. c[2])
end
local errors = log.lines("error")
check(#errors == 1 and errors[1]:find("The ad failed to be shown.", 1, true), "the failed one is logged as such")
check(ui.click("VehicleSelection", "ShowRewardedAd"), "the free-coins video has its control")
game.frames(1)
check(prefs.get_int("Coins") == 1000, "and it pays too")
browseTo(1)
watch("ShowVehiclesAd", "skipped")
check(prefs.get_int("Vehicle1") == 0 and visible("watchvideoadunlock"), "a skipped unlock video unlocks nothing")
check(ui.click("VehicleSelection", "ShowVehiclesAd"), "the unlock video has its control, by BUY")
game.frames(1)
check(prefs.get_int("Vehicle1") == 1 and get("vehiclesUnlocked")[2], "a watched one owns bicycle 1")
check(not visible("watchvideoadunlock"), "the unlock offer goes")
check(prefs.get_int("Achievement2Available") == 0, "bicycle 1 earns no achievement")
-- BUY still shows until the next browse; pressing it must not sell an owned bicycle again.
check(visible("buyButton"), "BUY waits for the next browse")
call(S, "VehicleSelection", "BuyVehicle")
check(prefs.get_int("Coins") == 1000 and visible("driveButton"), "an owned bicycle costs nothing: DRIVE shows")
browseTo(2)
watch("ShowVehiclesAd", "finished")
check(prefs.get_int("Vehicle2") == 1, "bicycle 2 unlocked by video")
check(prefs.get_int("Achievement2Available") == 1, "makes achievement 2 claimable")
prefs.set_int("Achievement2Available", 0)
prefs.set_int("Achievement2Claimed", 1)
watch("ShowVehiclesAd", "finished")
check(prefs.get_int("Achievement2Available") == 0, "not again once it was claimed")
-- Nothing ready: nothing shown; only a rewarded interstitial: it shows and grants nothing here.
ads.set_ready(2, "rewarded", false)
ads.shown()
call(S, "VehicleSelection", "ShowRewardedAd")
check(#ads.shown() == 0 and prefs.get_int("Coins") == 1000, "no video ready: nothing happens")
ads.set_ready(3, "rewarded_interstitial", true)
call(S, "VehicleSelection", "ShowRewardedAd")
game.frames(1)
local shown = ads.shown()
check(#shown == 1 and shown[1].network == 3, "the rewarded interstitial shows instead")
check(prefs.get_int("Coins") == 1000, "and pays nothing on this screen")

-- The bars close 5 % of the gap each frame; the row slides 25 m a bicycle and settles quickly.
open(0)
local race = get("race")
local bar = get("raceFillBar")
browseTo(3)
game.frames(1)
local before = field.get(bar, "Image", "fillAmount")
game.frames(1)
local after = field.get(bar, "Image", "fillAmount")
check(math.abs(after - (before + (race[4] - before) * 0.05)) < 1e-4, "a frame closes 5 % of the gap")
game.frames(120)
check(math.abs(field.get(bar, "Image", "fillAmount") - race[4]) < 0.01, "and the bar reaches bicycle 3's rating")
local row = get("carsParent")
check(get("targetPos").x == -75, "three steps put the row 75 m to the left")
game.seconds(0.4)
local x = obj.position(row)
check(math.abs(x + 75) < 0.5, "the row is there within 0.4 s (x " .. x .. ")")

-- Free ride: DRIVE shows the loading screen and the ride opens 2 s later on the browsed bicycle.
check(ui.click("VehicleSelection", "Back") and ui.click("MainMenu", "SelectMode", 0), "to the shop in free ride")
call("@DatabaseManager", "DatabaseManager", "AddCoins", prices[4])
check(ui.click("VehicleSelection", "BuyVehicle"), "buy bicycle 3")
check(ui.click("VehicleSelection", "Continue"), "DRIVE on bicycle 3")
local t0 = game.unscaled_time()
check(prefs.get_int("CurrentVehicle") == 3, "bicycle 3 is stored for the ride")
game.frames(1)
check(ui.visible("MenuCanvas/LoadingPanel") and not ui.visible("MenuCanvas/VehicleSelectionPanel"), "loading shows")
check(game.run_until(function() return game.active_scene() == "GamePlay" end, 4), "the ride opens")
local waited = game.unscaled_time() - t0
check(waited >= 1.95 and waited < 2.3, "after about 2 s (" .. waited .. ")")
check(prefs.get_int("CurrentVehicle") == 3, "with bicycle 3")

-- The showcase camera: on only in the shop; idle it drifts at 0.1 degree a frame at a 60 degree
-- view; a swipe speeds it up and zooms in; one finger held still keeps its speed.
open(0)
local C = "ShowcaseCamera"
local function speed() return field.get(C, "SelectionCamMovemoment", "x") end
local function fov() return field.get(C, "Camera", "fieldOfView") end
check(obj.active(C), "the showcase camera is on in the shop")
game.seconds(4)
check(math.abs(speed() - 0.1) < 0.01 and math.abs(fov() - 60) < 0.5, "idle: 0.1 degree a frame, 60 degrees")
local px, py, pz = obj.position(field.get(C, "SelectionCamMovemoment", "vehicleRoot"))
local function radius()
  local cx, _, cz = obj.position(C)
  return math.sqrt((cx - px) ^ 2 + (cz - pz) ^ 2)
end
local r0 = radius()
input.touch_down(1, 640, 420)
game.frames(1)
for i = 1, 20 do
  input.touch_move(1, 640 + 3 * i, 420)
  game.frames(1)
end
local swiping = speed()
check(swiping > 1, "a swipe speeds the orbit up (" .. swiping .. ")")
check(fov() < 60 and fov() >= 50, "and zooms in (" .. fov() .. ")")
game.frames(30)
check(speed() == swiping, "one finger held still keeps the speed (" .. speed() .. ")")
check(math.abs(radius() - r0) < 0.01, "the camera circles at the same distance")
-- A second finger makes it a pinch, not a swipe: the drift takes over.
input.touch_down(2, 300, 420)
game.seconds(4)
check(math.abs(speed() - 0.1) < 0.02, "two fingers: it drifts (" .. speed() .. ")")
input.touch_up(2)
input.touch_up(1)
game.seconds(4)
check(math.abs(speed() - 0.1) < 0.02 and math.abs(fov() - 60) < 0.5, "let go, it drifts again (" .. speed() .. ")")
-- A swipe starts from a view inside 50 to 60 degrees, whatever it was.
field.set(C, "Camera", "fieldOfView", 75)
input.touch_down(1, 640, 420)
game.frames(1)
input.touch_move(1, 650, 420)
game.frames(1)
check(fov() <= 60, "a swipe clamps a wider view to 60 degrees first (" .. fov() .. ")")
input.touch_up(1)
game.frames(1)
check(ui.click("VehicleSelection", "Back"), "BACK")
game.frames(1)
check(not obj.active(C) and obj.active("BackdropCamera"), "out of the shop the backdrop camera is back")
local _, yaw0 = obj.rotation("MenuBackdrop/Turntable")
game.frames(10)
local _, yaw1 = obj.rotation("MenuBackdrop/Turntable")
check(math.abs((yaw1 - yaw0) % 360 - 20) < 1e-3, "the backdrop's turntable turns 2 degrees a frame")

-- The walkthrough dims the screen and rings DRIVE, drawn on top.
prefs.delete_all()
prefs.set_int("PRIVACYPOLICEY", 1)
game.load_scene("menu")
check(ui.click("MainMenu", "Play") and ui.click("MainMenu", "SelectMode", 1), "a new player reaches the shop")
check(visible("tutorialScreen") and not visible("selectButton"), "the walkthrough dims the shop")
check(ui.visible(P .. "DriveButton/Highlight") and not ui.visible(P .. "DriveButton/Shine"), "DRIVE is ringed")
check(not ui.click("VehicleSelection", "Next"), "the arrows are under the dimming")
check(ui.click("VehicleSelection", "Continue"), "DRIVE is on top")
check(#log.lines("error") == 1, "no error but the failed video's")
