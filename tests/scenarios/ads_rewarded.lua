-- Rewarded videos: which network is asked first, what each ending says and grants, the house
-- video without any network, and the message when no video is ready.
game.load_scene("menu")
local C = "@RewardedAdsController"

local function granted() return field.get(C, "RewardedAdsController", "rewardsGranted") end
local function has(list, text)
    for _, t in ipairs(list) do if t == text then return true end end
    return false
end
local function show() call(C, "RewardedAdsController", "ShowRewardedAd") end

toast.messages()

-- No network set up: the house video plays.
show()
check(obj.exists("HouseVideoAd"), "the house video covers the screen")
game.seconds(4.5)
check(granted() == 0, "no reward before the countdown ends")
game.seconds(0.7)
check(not obj.exists("HouseVideoAd"), "the house video goes at the end")
check(granted() == 1, "a house video watched to the end grants the reward")
check(has(toast.messages(), "Reward hase added"), "and says so")

show()
game.seconds(1)
check(ui.click("HouseVideoPanel", "Skip"), "the skip control can be pressed")
game.seconds(5)
check(granted() == 1, "a skipped house video grants nothing")
-- Which house network plays it depends on what has loaded by now (network 1's once the game has
-- asked it for a video); only network 2's says "try again", which the cases below check.
check(not has(toast.messages(), "Reward hase added"), "and says no reward was added")

-- The scripted networks from here on: nothing is ready until a script says so.
local rewards = granted()
local function readiness(n1, n2, n3)
    ads.set_ready(1, "rewarded", n1)
    ads.set_ready(2, "rewarded", n2)
    ads.set_ready(3, "rewarded_interstitial", n3)
end

local cases = {
    -- ready networks, scripted result (for the network shown), shown network, reward, message
    {ready = {true, true, true}, result = "finished", network = 1, reward = 1, message = "Reward hase added"},
    {ready = {true, false, false}, result = "skipped", network = 1, reward = 0, message = nil},
    {ready = {false, true, true}, result = "finished", network = 2, reward = 1, message = "Reward hase added"},
    {ready = {false, true, false}, result = "skipped", network = 2, reward = 0, message = "try again to get reward"},
    {ready = {false, true, false}, result = "failed", network = 2, reward = 0, message = "The ad failed to load"},
    {ready = {false, false, true}, result = "finished", network = 3, reward = 1, message = nil},
    {ready = {false, false, true}, result = "skipped", network = 3, reward = 0, message = nil},
    {ready = {false, false, false}, result = "finished", network = nil, reward = 0,
     message = "Video ad not available at this time"},
}

for i, case in ipairs(cases) do
    local name = "case " .. i .. ": "
    readiness(case.ready[1], case.ready[2], case.ready[3])
    if case.network then ads.next_result(case.network, case.result) end
    ads.shown()
    toast.messages()
    show()
    game.frames(2)
    local shown = ads.shown()
    if case.network then
        check(#shown == 1 and shown[1].network == case.network, name .. "network " .. case.network .. " shows the video")
        local kind = case.network == 3 and "rewarded_interstitial" or "rewarded"
        check(shown[1] and shown[1].kind == kind, name .. "as a " .. kind)
        if case.network == 2 then check(shown[1] and shown[1].placement == "rewardedVideo", name .. "placement rewardedVideo") end
    else
        check(#shown == 0, name .. "nothing is shown")
    end
    check(granted() == rewards + case.reward, name .. (case.reward == 1 and "one reward" or "no reward"))
    rewards = granted()
    local messages = toast.messages()
    if case.message then
        check(#messages == 1 and messages[1] == case.message, name .. "says \"" .. case.message .. "\"")
    else
        check(#messages == 0, name .. "says nothing")
    end
end

check(not obj.exists("HouseVideoAd"), "with the scripted networks the house video never shows")
check(ads.banner() == nil, "no banner is on screen")
