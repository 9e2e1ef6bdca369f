#pragma once
// CarSeat: who the keys drive in the free-ride world. The arcade car stands parked; riding the
// bicycle slowly up to its door shows "PRESS E TO DRIVE", and E parks the bicycle and hands the
// keys and the chase camera to the car. E again stops the car, and the rider steps out with
// the bicycle beside the door. While the bicycle is ridden the car hears no key.
// It also keeps the kinematic car in the world: inside the boundary walls, on the ground, out
// of trees, rocks and water, and clear of the parked bicycle.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

class BikeControl;
class CarMovement;
namespace fw {
class Text;
}

class CarSeat : public fw::Behaviour {
    FW_COMPONENT(CarSeat, fw::Behaviour)

    fw::Ref<CarMovement> car;          ///< the car on this object
    fw::Ref<BikeControl> bike;         ///< the player's bicycle while parked for the car; empty otherwise
    fw::Ref<fw::Text> hint;            ///< the line on the riding HUD saying what E does
    fw::Ref<fw::GameObject> marker;    ///< the painted bay by the door, shown while parked
    bool driving = false;              ///< true while the keys drive the car
    float reach = 3.0f;                ///< m from the door spot within which E gets in
    float enterSpeed = 6.0f;           ///< bicycle speed units (2.7 × m/s) below which E gets in
    float doorSide = 1.9f;             ///< m left of the car's centre: the door spot
    float clearance = 2.6f;            ///< m the driven car keeps from the parked bicycle
    float climb = 0.6f;                ///< m the ground may rise in one frame before it is a wall
    float halfLength = 2.1f;           ///< m from the car's centre to its nose or tail
    fw::Vec2 worldMin{-1e6f, -1e6f};   ///< m, world x and z the car's centre stays above
    fw::Vec2 worldMax{1e6f, 1e6f};     ///< m, world x and z the car's centre stays below

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void GetIn();
    void GetOut();
    bool CanGetIn() const;
    fw::Vec3 DoorSpot() const;

    static constexpr const char* kKey = "E";
    static constexpr const char* kWaterTag = "Water";
    static constexpr float kCarViewScale = 1.6f;  ///< chase distance and height for the car, × the bicycle's
    static constexpr const char* kDriveHint = "PRESS E TO DRIVE";
    static constexpr const char* kLeaveHint = "W S A D DRIVE  -  E GET OUT";

private:
    BikeControl* RiddenBicycle() const;
    void ShowHint(const char* text);
    void Park();
    bool GroundAt(fw::Vec3 at, float& height) const;
    bool WaterAt(fw::Vec3 at) const;
    fw::Vec3 lastGood_{0.0f};  // m: where the car stood after the last frame's checks
    bool hasLastGood_ = false;
    float bikeDistance_ = 5.0f, bikeHeight_ = 1.0f;  // m: the bicycle's chase view, put back on getting out
};
