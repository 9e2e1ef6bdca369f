#pragma once
// VehicleInfo: how far along the lap one racer (a rival or the player's bicycle) is, measured on
// the level's chain of position triggers. Each frame it works out its share of the lap, fills its
// progress bar and shows its crown when leading; the PositionManager ranks racers by it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fw {
class GameObject;
class Scrollbar;
class TextMesh;
class Transform;
}  // namespace fw

class VehicleInfo : public fw::Behaviour {
    FW_COMPONENT(VehicleInfo, fw::Behaviour)

    int totalCheckPoints = 0;                          ///< count of position triggers; set at start
    int lapNo = 0;                                     ///< laps completed
    int triggerCount = 0;                              ///< triggers passed this lap; also the index of the one expected next
    fw::Ref<fw::GameObject> nextLapTrigger;            ///< object link: the trigger expected next
    fw::Ref<fw::GameObject> nextLapTriggerForWrongWay; ///< object link: the player's: next of the last trigger entered, in turn or not
    fw::Ref<fw::Transform> m_Trnasform;                ///< object link: the racer's own object; set at start
    int rank = 0;                                      ///< place, 1 = leading; written by the PositionManager
    int vehicleNo = 0;                                 ///< index of the racer's progress bar: rivals 0, 1, the player 2
    float minDistance = 0.0f;                          ///< m, per template; nothing reads it
    float progress = 0.0f;                             ///< share of the lap covered, 0 .. about 1 (below 0 when riding away)
    float distanceToNextTrigger = 0.0f;                ///< m, straight line to the trigger expected next
    float totalDistanceToNextWaypoint = 0.0f;          ///< m, length of the current segment of the chain
    float multiplyFactor = 0.0f;                       ///< 1 / totalCheckPoints; 0 without triggers
    fw::Ref<fw::TextMesh> textMesh;                    ///< object link: the floating place label
    bool isPlayerCar = false;                          ///< true on the player's bicycle
    fw::Ref<fw::GameObject> crown;                     ///< object link: shown above the leader
    std::string CPPosition = "CPPosition";             ///< tag of the position triggers
    fw::Ref<fw::Transform> checkPointsForPosition;     ///< object link: parent of the level's position triggers, in lap order; set by the ride set-up
    std::vector<fw::Ref<fw::Scrollbar>> progressBars;  ///< object links: the HUD's bars, one per racer number; set by the ride set-up

    void Start() override;
    void Update() override;
    void OnTriggerEnter(fw::Collider& other) override;

    /// Shows the place label (a timed call one second after the racer starts, in level mode).
    void EnableTextMesh();

private:
    /// Position trigger `k` (child `k` of checkPointsForPosition), or null.
    fw::GameObject* Trigger(int k) const;
    float DistanceTo(const fw::GameObject& trigger) const;
};
