// The shop's showcase models: each bicycle's look and rider and nothing else (no body, no
// collider, no behaviour), for the turntable row to stand and turn.
#include "content/BikeDesigns.h"
#include "content/BikeModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content {
namespace {

fw::GameObject* BuildBikeDisplay(int index) {
    fw::GameObject* root = fw::GameObject::Create(DisplayTemplateName(index));
    BuildBikeModel(root, BikeDesigns()[index].look);
    return root;
}

const bool kRegistered = [] {
    for (int i = 0; i < static_cast<int>(BikeDesigns().size()); ++i)
        fw::templates::Register(DisplayTemplateName(i), [i] { return BuildBikeDisplay(i); });
    return true;
}();

}  // namespace
}  // namespace content
