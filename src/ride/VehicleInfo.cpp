/*
 * Tracks one racer's way round the lap. OnTriggerEnter moves the racer along the chain of position
 * triggers and counts triggers and laps, while Update measures the distance to the expected
 * trigger and turns it into progress for the racer's bar. PositionManager reads the counts and the
 * distance to rank the racers and writes the rank back, which decides who wears the crown. The
 * trigger parent, racer number and bars must be set before Start runs.
 */
#include "ride/VehicleInfo.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/math/Types.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Scrollbar.h"
#include "ride/LapTriggerScript.h"

FW_REFLECT(VehicleInfo) {
    d.Field("totalCheckPoints", &VehicleInfo::totalCheckPoints);
    d.Field("lapNo", &VehicleInfo::lapNo);
    d.Field("triggerCount", &VehicleInfo::triggerCount);
    d.Field("nextLapTrigger", &VehicleInfo::nextLapTrigger);
    d.Field("nextLapTriggerForWrongWay", &VehicleInfo::nextLapTriggerForWrongWay);
    d.Field("m_Trnasform", &VehicleInfo::m_Trnasform);
    d.Field("rank", &VehicleInfo::rank);
    d.Field("vehicleNo", &VehicleInfo::vehicleNo);
    d.Field("minDistance", &VehicleInfo::minDistance);
    d.Field("progress", &VehicleInfo::progress);
    d.Field("distanceToNextTrigger", &VehicleInfo::distanceToNextTrigger);
    d.Field("totalDistanceToNextWaypoint", &VehicleInfo::totalDistanceToNextWaypoint);
    d.Field("multiplyFactor", &VehicleInfo::multiplyFactor);
    d.Field("textMesh", &VehicleInfo::textMesh);
    d.Field("isPlayerCar", &VehicleInfo::isPlayerCar);
    d.Field("crown", &VehicleInfo::crown);
    d.Field("CPPosition", &VehicleInfo::CPPosition);
    d.Field("checkPointsForPosition", &VehicleInfo::checkPointsForPosition);
    d.Field("progressBars", &VehicleInfo::progressBars);
    // Start passes this same string to Invoke, so the two must change together.
    d.Op("EnableTextMesh", &VehicleInfo::EnableTextMesh);
}

// Returns the k-th trigger in lap order, or null outside the range. OnTriggerEnter relies on that
// null to notice the lap's last trigger.
fw::GameObject* VehicleInfo::Trigger(int k) const {
    if (!checkPointsForPosition || k < 0) return nullptr;
    const auto& children = checkPointsForPosition->gameObject().children();
    return k < static_cast<int>(children.size()) ? children[k].get() : nullptr;
}

float VehicleInfo::DistanceTo(const fw::GameObject& trigger) const {
    return glm::distance(trigger.transform().position(), transform().position());
}

void VehicleInfo::Start() {
    fw::GameObject* first = Trigger(0);
    nextLapTrigger = first;
    nextLapTriggerForWrongWay = first;
    totalCheckPoints = checkPointsForPosition ? static_cast<int>(checkPointsForPosition->gameObject().children().size()) : 0;
    m_Trnasform = &transform();
    if (textMesh) textMesh->SetEnabled(false);
    distanceToNextTrigger = first ? DistanceTo(*first) : 0.0f;
    // The first segment runs from the starting pose to trigger 0, so progress begins at 0.
    totalDistanceToNextWaypoint = distanceToNextTrigger;
    // Without triggers the racer stays at 0 instead of dividing by zero.
    multiplyFactor = totalCheckPoints > 0 ? 1.0f / static_cast<float>(totalCheckPoints) : 0.0f;
    if (totalCheckPoints == 0) fw::log::Warning("{}: no position triggers; its standing stays at the start", gameObject().name());
    // The place label stays hidden for the first second, and for the whole ride when the stored
    // mode is not 1.
    if (fw::PlayerPrefs::GetInt("Mode", 0) == 1) Invoke("EnableTextMesh", 1.0f);
}

void VehicleInfo::Update() {
    if (nextLapTrigger) distanceToNextTrigger = DistanceTo(*nextLapTrigger);
    if (crown) crown->SetActive(rank == 1);
    // A segment of no length (a racer starting on trigger 0, two triggers in one place) counts
    // as not yet begun rather than dividing by zero.
    const float segment = totalDistanceToNextWaypoint > 1e-4f
                              ? (totalDistanceToNextWaypoint - distanceToNextTrigger) / totalDistanceToNextWaypoint
                              : 0.0f;
    // Each trigger is worth an equal share of the lap, whatever its spacing. With 10 triggers, 3
    // passed and 10 m left of a 40 m segment, this gives 0.1 * 3 + 0.1 * 0.75 = 0.375. A racer
    // farther from the trigger than the segment is long makes the second part negative.
    progress = multiplyFactor * static_cast<float>(triggerCount) + multiplyFactor * segment;
    if (vehicleNo >= 0 && vehicleNo < static_cast<int>(progressBars.size()))
        if (fw::Scrollbar* bar = progressBars[vehicleNo].Get()) bar->SetValue(progress);  // the bar clamps to 0 .. 1
}

// Only the expected trigger advances the count, so skipping ahead, riding back or entering the
// same one twice earns nothing.
void VehicleInfo::OnTriggerEnter(fw::Collider& other) {
    fw::GameObject& entered = other.gameObject();
    if (!entered.CompareTag(CPPosition)) return;
    auto* link = entered.GetComponent<LapTriggerScript>();
    fw::GameObject* linked = link ? link->nextTrigger.Get() : nullptr;
    if (nextLapTrigger && nextLapTrigger.Get() == &entered) {
        // The count of triggers passed this lap is also the index of the one just entered, so k +
        // 1 is the next in lap order.
        const int k = triggerCount;
        if (fw::GameObject* after = Trigger(k + 1))
            totalDistanceToNextWaypoint = glm::distance(entered.transform().position(), after->transform().position());
        else if (linked)  // the lap's last trigger: the segment runs on to the one it links to
            totalDistanceToNextWaypoint = glm::distance(entered.transform().position(), linked->transform().position());
        triggerCount = k + 1;
        // With 10 triggers, entering number 9 raises the count to 10, which completes the lap and
        // starts again from 0. The count must wrap before the fallback below uses it to look up
        // the next trigger.
        if (triggerCount >= totalCheckPoints) {
            ++lapNo;
            triggerCount = 0;
            if (textMesh) textMesh->SetEnabled(false);
        }
        // A trigger whose link was left empty would stop the racer's count for the rest of the
        // ride; the lap order of the triggers names the next one instead.
        nextLapTrigger = linked ? linked : Trigger(triggerCount);
    }
    // Updated at every position trigger the player enters, expected or not, so it follows where
    // the player really is and can differ from nextLapTrigger.
    if (isPlayerCar) nextLapTriggerForWrongWay = linked;
}

void VehicleInfo::EnableTextMesh() {
    if (textMesh) textMesh->SetEnabled(true);
}
