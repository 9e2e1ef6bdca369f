#pragma once
// SoccerBall: on a level's ball. The ball rolling into the goal's volume is the player's finish:
// it counts as the player through the finish (the place is the rivals already in, plus one) and
// completes the mission. Any other volume is ignored, and so is a goal once the ride is over.
#include <string>

#include "platform/core/Component.h"

class SoccerBall : public fw::Behaviour {
    FW_COMPONENT(SoccerBall, fw::Behaviour)

    std::string GoalPost = "GoalPost";  ///< tag of the goal's trigger volume

    void OnTriggerEnter(fw::Collider& other) override;
};
