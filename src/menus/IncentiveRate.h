#pragma once
// IncentiveRate: the rating pop-up's RATE control. It opens this game's store page, notes the
// rating and its 1000 in "coincollected" (a tally of its own, not the coin balance), and closes.
#include "platform/core/Component.h"

class IncentiveRate : public fw::Behaviour {
    FW_COMPONENT(IncentiveRate, fw::Behaviour)

    static constexpr int kRatingCoins = 1000;  ///< coins noted in "coincollected" per rating

    void Clicked();
};
