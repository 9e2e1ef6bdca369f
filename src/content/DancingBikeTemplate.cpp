// The celebration bicycles: each of the shop's bicycles and its rider, with no physics, dancing
// on the finish podium. The "Dancer" child carries the animator whose int "state" picks the dance.
#include "content/BikeDesigns.h"
#include "content/BikeModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "riders/DancingBicycle.h"

namespace content {
namespace {

fw::GameObject* BuildDancingBike(int index) {
    fw::GameObject* root = fw::GameObject::Create(DancingTemplateName(index));
    fw::GameObject* dancer = Part("Dancer", &root->transform(), {0.0f, 0.0f, 0.0f});
    BuildBikeModel(dancer, BikeDesigns()[index].look);
    dancer->AddComponent<fw::Animator>()->AddParameter("state", fw::AnimatorParameterType::Int);
    dancer->AddComponent<DancingBicycle>()->backWheelContact = {0.0f, 0.0f, -kHalfWheelbase};
    return root;
}

const bool kRegistered = [] {
    for (int i = 0; i < static_cast<int>(BikeDesigns().size()); ++i)
        fw::templates::Register(DancingTemplateName(i), [i] { return BuildDancingBike(i); });
    return true;
}();

}  // namespace
}  // namespace content
