#include "content/BikeCatalog.h"

#include "content/BikeModel.h"
#include "content/BikeTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content {
namespace {

// For now every entry rides and shows the one bicycle that exists.
fw::GameObject* BuildBikeDisplay() {
    fw::GameObject* root = fw::GameObject::Create("BikeDisplay");
    BuildBikeModel(root, kPlayerColours);
    return root;
}

}  // namespace

FW_TEMPLATE("BikeDisplay", BuildBikeDisplay);

const std::vector<BikeEntry>& BikeCatalog() {
    static const std::vector<BikeEntry> bikes = {
        {"STREET", 0, 0.45f, 0.50f, 0.55f, kBikeTemplate, "BikeDisplay"},
        {"DIRT", 2500, 0.50f, 0.55f, 0.55f, kBikeTemplate, "BikeDisplay"},
        {"PARK", 5000, 0.55f, 0.55f, 0.60f, kBikeTemplate, "BikeDisplay"},
        {"FLATLAND", 9000, 0.55f, 0.65f, 0.70f, kBikeTemplate, "BikeDisplay"},
        {"RACE", 15000, 0.70f, 0.60f, 0.60f, kBikeTemplate, "BikeDisplay"},
        {"VERT", 24000, 0.72f, 0.70f, 0.70f, kBikeTemplate, "BikeDisplay"},
        {"PRO", 40000, 0.85f, 0.80f, 0.75f, kBikeTemplate, "BikeDisplay"},
        {"CHAMPION", 60000, 0.95f, 0.90f, 0.90f, kBikeTemplate, "BikeDisplay"},
    };
    return bikes;
}

}  // namespace content
