#include "ride/PositionManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/render/TextMesh.h"
#include "ride/VehicleInfo.h"

fw::Ref<PositionManager> PositionManager::instance;

FW_REFLECT(PositionManager) {
    d.Static("instance", &PositionManager::instance);
    d.Field("listOfCars", &PositionManager::listOfCars);
    d.Field("rankString", &PositionManager::rankString);
}

void PositionManager::Awake() { instance = this; }

float PositionManager::Score(int lapNo, int triggerCount, float distanceToNextTrigger) {
    // In 64 bits: a lap count in the tens of thousands would overflow 32.
    const int64_t counts = static_cast<int64_t>(lapNo) * 100000 + static_cast<int64_t>(triggerCount) * 2500;
    return static_cast<float>(counts) - distanceToNextTrigger;
}

std::string PositionManager::PlaceText(int place) const {
    // Places past the table (more racers than it was made for) read "9th", "10th" …
    const int i = place - 1;
    const std::string& suffix = i >= 0 && i < static_cast<int>(rankString.size()) ? rankString[i] : rankString.back();
    return std::to_string(place) + suffix;
}

void PositionManager::Update() {
    // A racer whose progress has gone (its object destroyed) leaves the standings.
    std::erase_if(listOfCars, [](const CarPos& car) { return !car.vehicleInfo; });
    for (size_t i = 0; i < listOfCars.size(); ++i) {
        CarPos& car = listOfCars[i];
        VehicleInfo& info = *car.vehicleInfo;
        car.lapNo = info.lapNo;
        car.triggerCount = info.triggerCount;
        car.distanceToNextTrigger = info.distanceToNextTrigger;
        car.progress = Score(car.lapNo, car.triggerCount, car.distanceToNextTrigger);
        const int place = static_cast<int>(i) + 1;
        if (info.textMesh) info.textMesh->text = PlaceText(place);
        info.rank = place;
    }
    // Stable: equal scores keep the order they had, so a tie never swaps places.
    std::stable_sort(listOfCars.begin(), listOfCars.end(),
                     [](const CarPos& a, const CarPos& b) { return a.progress > b.progress; });
}
