-- What a watched video pays in the menu: the coins panel's offers (500 coins; the five-video
-- offer's count and its 4,000 coins; 250 coins), the bicycle screen's coin pack and unlock
-- videos, and a network 3 video that pays even when the device counts as offline.
prefs.delete_all()
prefs.set_int("PRIVACYPOLICEY", 1)
prefs.set_int("TutorialShowed", 1)
game.load_scene("menu")
local D = "@DatabaseManager"
local P = "@CoinOffersPanel"
local function coins() return call(D, "DatabaseManager", "GetCoins") end
local function offerText() return ui.text(field.get(P, "CoinOffersPanel", "reward2Text")) end
local function balanceText() return ui.text(field.get(P, "CoinOffersPanel", "coinsText")) end

ads.set_ready(1, "rewarded", true)
check(ui.click("MainMenu", "OpenStore"), "the coins panel opens")
check(offerText() == "0 / 5", "the five-video offer starts at 0 / 5")

-- The free video before any offer was picked pays as the single-video offer, and says nothing.
local start = coins()
ads.set_ready(2, "rewarded", true)
toast.messages()
check(ui.click("CoinOffersPanel", "WatchDirectVideo"), "the free video")
game.frames(2)
check(coins() == start + 500 and balanceText() == tostring(start + 500), "the free video: +500 coins, shown")
check(#toast.messages() == 0, "the free video says nothing")
ads.set_ready(2, "rewarded", false)

start = coins()
check(ui.click("CoinOffersPanel", "WatchOffer", 1), "offer 1")
game.frames(2)
check(coins() == start + 500 and balanceText() == tostring(start + 500), "offer 1: +500 coins, shown")
check(prefs.get_int("Coins") == start + 500, "and stored")

-- Five videos on the second offer: 1 / 5 ... 4 / 5, then +4000 and 0 / 5.
start = coins()
for i = 1, 5 do
    toast.messages()
    check(ui.click("CoinOffersPanel", "WatchOffer", 2), "offer 2, video " .. i)
    game.frames(2)
    local messages = toast.messages()
    check(#messages == 1 and messages[1] == "Reward hase added", "video " .. i .. " says the reward was added")
    if i < 5 then
        check(offerText() == i .. " / 5" and coins() == start, "video " .. i .. ": " .. offerText() .. ", no coins yet")
        check(prefs.get_int("Video2Count") == i, "the count is stored")
    end
end
check(offerText() == "0 / 5" and coins() == start + 4000, "the fifth video: +4000 coins and 0 / 5")
check(balanceText() == tostring(start + 4000) and prefs.get_int("Video2Count") == 0, "shown and stored")

start = coins()
check(ui.click("CoinOffersPanel", "WatchOffer", 3), "offer 3")
game.frames(2)
check(coins() == start + 250, "offer 3: +250 coins")

-- Network 3's video with the device offline: its reward still comes, and the sound comes back.
ads.set_ready(1, "rewarded", false)
ads.set_ready(3, "rewarded_interstitial", true)
net.set_reachable(false)
start = coins()
check(ui.click("CoinOffersPanel", "WatchOffer", 1), "offer 1 through network 3")
game.frames(2)
check(coins() == start + 500, "offline, network 3's watched video still pays")
check(audio.listener_volume() == 1, "and the sound is back")
ads.set_ready(3, "rewarded_interstitial", false)
ads.set_ready(1, "rewarded", true)
check(ui.click("CoinOffersPanel", "Close"), "close the panel")
check(ui.text(field.get("@MainMenu", "MainMenu", "coinsText")) == tostring(coins()), "the menu's own balance shows what was earned")

-- No coins panel and no offer waiting: a watched video grants nothing.
start = coins()
call("@RewardedAdsController", "RewardedAdsController", "ShowRewardedAd")
game.frames(2)
check(coins() == start, "a video nobody here asked for pays nothing")

-- The bicycle screen's prompt: the coin-pack video pays 500 coins, the unlock video unlocks the
-- shown bicycle and puts DRIVE in BUY's place.
call(D, "DatabaseManager", "SubtractCoins", coins())
check(ui.click("MainMenu", "Play") and ui.click("MainMenu", "SelectMode", 1), "to the bicycle screen")
check(ui.click("VehicleSelection", "Next"), "a locked bicycle")
local b = field.get(D, "DatabaseManager", "currentVehicle")
check(call(D, "DatabaseManager", "GetVehicleUnlocked", b) == 0, "bicycle " .. b .. " is locked")
check(ui.click("VehicleSelection", "BuyVehicle"), "BUY without the coins")
check(ui.click("VehicleSelection", "BuyCoinPack1"), "the coin-pack video")
game.frames(2)
check(coins() == 500, "the coin pack pays 500 coins (" .. coins() .. ")")
check(ui.text(field.get("@VehicleSelection", "VehicleSelection", "coinsText")) == "500", "shown on this screen")
check(ui.click("VehicleSelection", "watchvideoadtounlock"), "the unlock video")
game.frames(2)
check(call(D, "DatabaseManager", "GetVehicleUnlocked", b) == 1, "the shown bicycle is unlocked")
check(coins() == 500, "the unlock costs no coins")
check(not obj.active(field.get("@VehicleSelection", "VehicleSelection", "notEnoughCashPanel")), "the prompt is gone")
check(obj.active(field.get("@VehicleSelection", "VehicleSelection", "driveButton")), "DRIVE shows")
check(field.get("@VehicleSelection", "VehicleSelection", "videoOffer") == 0, "no offer is left waiting")
