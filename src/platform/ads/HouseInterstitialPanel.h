#pragma once
// A house interstitial: a panel over the whole screen showing one of the game's own things. Its
// close control appears after kCloseAfterSeconds of unscaled time (so it counts while the game
// is paused) and takes the keyboard and pad focus then; closing tells the network once and
// removes the panel.
#include <cstdint>
#include <functional>

#include "platform/ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace fw::ads {

class HouseInterstitialPanel : public Behaviour {
    FW_COMPONENT(HouseInterstitialPanel, Behaviour)

    static constexpr float kCloseAfterSeconds = 3.0f;  ///< unscaled (s)

    float secondsShown = 0.0f;       ///< unscaled time the panel has been up (s)
    uint64_t openedFrame = 0;        ///< the engine frame it was opened in (frame number)
    Ref<GameObject> closeControl;    ///< hidden until it may be pressed
    Ref<Text> closeCountdown;        ///< the whole seconds until the close control appears
    std::function<void()> onClosed;  ///< told once, when the player closes it

    /// Builds the panel on its own canvas over everything, surviving scene loads.
    static HouseInterstitialPanel* Open(const HouseCreative& creative, std::function<void()> onClosed);

    void Update() override;
    /// The close control; nothing before it has appeared.
    void Close();

private:
    bool closed_ = false;
};

}  // namespace fw::ads
