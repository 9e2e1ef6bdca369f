// The celebration bicycle: the player's bicycle and rider, with no physics, dancing on the
// finish podium. Its "Dancer" child carries the animator whose int "state" picks the dance.
#include "content/BikeModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "riders/DancingBicycle.h"

namespace content {
namespace {

fw::GameObject* BuildDancingBike0() {
    fw::GameObject* root = fw::GameObject::Create("DancingBike0");
    fw::GameObject* dancer = Part("Dancer", &root->transform(), {0.0f, 0.0f, 0.0f});
    BuildBikeModel(dancer, kPlayerColours);
    dancer->AddComponent<fw::Animator>()->AddParameter("state", fw::AnimatorParameterType::Int);
    dancer->AddComponent<DancingBicycle>()->backWheelContact = {0.0f, 0.0f, -kHalfWheelbase};
    return root;
}

}  // namespace

FW_TEMPLATE("DancingBike0", BuildDancingBike0);

}  // namespace content
