-- Helpers of the ad scenarios: readiness of each network's interstitial, and what was shown.
local M = {}

-- Whether networks 1, 2 and 3 each have an interstitial ready.
function M.interstitials(n1, n2, n3)
    ads.set_ready(1, "interstitial", n1)
    ads.set_ready(2, "interstitial", n2)
    ads.set_ready(3, "interstitial", n3)
end

-- The ads shown since the last call, as "network:kind" words in order ("" for none).
function M.shown()
    local out = {}
    for _, ad in ipairs(ads.shown()) do out[#out + 1] = ad.network .. ":" .. ad.kind end
    return table.concat(out, " ")
end

return M
