#pragma once
// LevelType: the kinds of level. Nothing reads it; a soccer level is the one whose ball carries
// a SoccerBall. Scripts read the values as field.static("LevelType", "Soccer").
#include <cstdint>

#include "platform/core/TypeInfo.h"

struct LevelType {
    FW_RECORD(LevelType)

    enum Value : int32_t {
        Stunt = 0,    ///< ridden to the finish
        Soccer = 1,   ///< won by pushing the ball into the goal
        Bowling = 2,  ///< a kind no level uses yet
    };
};
