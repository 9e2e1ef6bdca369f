#pragma once
// The look and the moving parts of a BMX with its seated rider, shared by every bicycle made in
// code (the player's, the rivals', the celebration bicycles): frame, fork and bars, two wheels on
// axles, crank and pedals with foot points, the rider's jointed figure, and the hand and feet goals.
#include <memory>

#include "content/BikeLook.h"

#include "platform/math/Types.h"

namespace fw {
class Animator;
class GameObject;
class Mesh;
class Transform;
}

namespace content {

// Geometry of a 20-inch BMX: 0.3 m wheels a metre apart, the crank low between them.
inline constexpr float kWheelRadius = 0.3f;    ///< m
inline constexpr float kHalfWheelbase = 0.5f;  ///< m, axle to the middle
inline constexpr float kCrankHeight = 0.3f;    ///< m, above the ground

/// The parts a bicycle's behaviour turns and moves.
struct BikeModel {
    fw::GameObject* mainBody = nullptr;        ///< carries the frame, the crank and the rider
    fw::GameObject* steer = nullptr;           ///< fork and bars
    fw::GameObject* crank = nullptr;           ///< turns with the pedalling
    fw::GameObject* leftPedal = nullptr;
    fw::GameObject* rightPedal = nullptr;
    fw::GameObject* leftFootPoint = nullptr;   ///< where the left foot sits on its pedal
    fw::GameObject* rightFootPoint = nullptr;  ///< where the right foot sits on its pedal
    fw::GameObject* rider = nullptr;           ///< "BikerMan", seated on the main body, with its rig's bones
    fw::GameObject* leftHandIK = nullptr;      ///< the left grip, on the bars: the left hand's target
    fw::GameObject* rightHandIK = nullptr;     ///< the right grip, on the bars: the right hand's target
    fw::GameObject* axleFront = nullptr;
    fw::GameObject* axleBack = nullptr;
    fw::GameObject* wheelFront = nullptr;      ///< spins about its x axis
    fw::GameObject* wheelBack = nullptr;
    fw::GameObject* leftFootIK = nullptr;      ///< feet goals, children of the root
    fw::GameObject* rightFootIK = nullptr;
};

/// An empty child part at `localPosition` (m) in `parent`.
fw::GameObject* Part(const char* name, fw::Transform* parent, fw::Vec3 localPosition);

/// Gives `part` a vertex-coloured mesh drawn with the bicycles' shared lit material.
void AttachMesh(fw::GameObject* part, std::shared_ptr<fw::Mesh> mesh);

/// Builds the bare parts under `root` (which stays bare itself: no body, no collider); the rider
/// sits on `look`'s saddle with the hands on its grips.
BikeModel BuildBikeParts(fw::GameObject* root, const BikeLook& look);

namespace look {
/// Gives the parts BuildBikeParts made under `root` for `bike` their meshes.
void Dress(fw::GameObject* root, const BikeLook& bike);
}  // namespace look

/// Declares on a rider's animator the parameters its rig reads: "speed" and "right" at 0,
/// "grounded" true (a rider nobody tells otherwise is on the ground).
void AddRiderParameters(fw::Animator& animator);

/// The parts, dressed.
BikeModel BuildBikeModel(fw::GameObject* root, const BikeLook& look);
/// The classic street bicycle in `colours`, dressed.
BikeModel BuildBikeModel(fw::GameObject* root, const BikeColours& colours);

}  // namespace content
