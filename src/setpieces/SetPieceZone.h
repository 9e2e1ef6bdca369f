#pragma once
// SetPieceZone: on a trigger volume of a level, switches a set piece's script on when the
// player's bicycle rides in. One pass through the zone starts it once, however many of the
// bicycle's colliders cross the edge; a script still running is left to finish.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fw {
class Collider;
}

class SetPieceZone : public fw::Behaviour {
    FW_COMPONENT(SetPieceZone, fw::Behaviour)

    fw::Ref<fw::Behaviour> setPiece;  ///< the script switched on by a ride-in
    int passes = 0;                   ///< times the player's bicycle has ridden in

    void OnTriggerEnter(fw::Collider& other) override;
    void OnTriggerExit(fw::Collider& other) override;

private:
    static bool IsPlayersBicycle(const fw::Collider& c);
    std::vector<fw::Ref<fw::Collider>> inside_;  // the bicycle's colliders now in the zone
};
