#pragma once
// One entry of the achievements panel: its two controls and what claiming it pays.
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

struct Achievements {
    FW_RECORD(Achievements)
    fw::Ref<fw::GameObject> claimButton;   ///< shown while the achievement is claimable
    fw::Ref<fw::GameObject> claimedImage;  ///< shown once it is claimed
    int reward = 0;                        ///< coins paid on claiming
};
