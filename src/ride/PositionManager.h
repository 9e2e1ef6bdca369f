#pragma once
// PositionManager: the race standings of a riding scene. Every frame it writes each racer's place
// (from the last ranking) into its label and rank, then ranks the racers again by how far along
// the lap they are; ties keep their order.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ride/CarPos.h"

class PositionManager : public fw::Behaviour {
    FW_COMPONENT(PositionManager, fw::Behaviour)

    static fw::Ref<PositionManager> instance;  ///< object link: the scene's standings, set when created

    std::vector<CarPos> listOfCars;  ///< one entry a racer, leader first; filled by the ride set-up
    std::array<std::string, 8> rankString{"st", "nd", "rd", "th", "th", "th", "th", "th"};  ///< place suffixes, 1st .. 8th

    void Awake() override;
    void Update() override;

    /// The ranking score of a racer: one lap outweighs 40 triggers, one trigger any distance
    /// under 2500 m.
    static float Score(int lapNo, int triggerCount, float distanceToNextTrigger);
    /// The label text of place `place` (1 = leading): "1st", "2nd" …
    std::string PlaceText(int place) const;
};
