#pragma once
// The house network's video: a panel over the whole screen that counts down in unscaled time
// (so it runs while the game is paused) and reports "finished" at zero, or "skipped" when the
// player presses its skip control. It reports once and then removes itself.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fw::ads {

class HouseVideoPanel : public Behaviour {
    FW_COMPONENT(HouseVideoPanel, Behaviour)

    float seconds = 0.0f;              ///< the whole video's length (s)
    float secondsLeft = 0.0f;          ///< unscaled time until the video counts as watched (s)
    Ref<RectTransform> progressBar;    ///< grows from nothing to the video's width as it plays
    Ref<Text> countdownText;       ///< shows the whole seconds left
    uint64_t openedFrame = 0;          ///< the engine frame it was opened in (frame number)
    std::function<void(ShowResult)> onResult;  ///< told once how the video ended

    /// Builds the panel on its own canvas over everything, surviving scene loads; the video
    /// shows `creative` (a plain card when it is empty). Its skip control takes the focus.
    static HouseVideoPanel* Open(const std::string& title, const std::string& skipLabel, float seconds,
                                 std::function<void(ShowResult)> onResult, const HouseCreative& creative = {});

    void Update() override;
    /// The skip control.
    void Skip();

private:
    void End(ShowResult result);
    bool ended_ = false;
};

}  // namespace fw::ads
