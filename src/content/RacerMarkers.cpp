#include "content/RacerMarkers.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/BikeModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/TextMesh.h"
#include "ride/VehicleInfo.h"

namespace content {
namespace {

/// A gold band with five points, each tipped with a jewel.
std::shared_ptr<fw::Mesh> CrownMesh() {
    namespace mesh = fw::meshes;
    const fw::Color gold = fw::Color::Rgb(255, 196, 36);
    const fw::Color jewel = fw::Color::Rgb(220, 30, 60);
    auto m = std::make_shared<fw::Mesh>("Crown");
    m->Append(*mesh::Cylinder(0.18f, 0.12f, 20, gold));
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        const fw::Vec3 at(0.165f * std::cos(a), 0.13f, 0.165f * std::sin(a));
        m->Append(*mesh::Box({0.06f, 0.16f, 0.06f}, gold),
                  glm::rotate(glm::translate(glm::mat4(1.0f), at), -a, fw::Vec3(0, 1, 0)));
        m->Append(*mesh::Sphere(0.035f, 8, 6, jewel), glm::translate(glm::mat4(1.0f), at + fw::Vec3(0, 0.1f, 0)));
    }
    return m;
}

}  // namespace

VehicleInfo* AddRacerMarkers(fw::GameObject* racer, bool isPlayerCar) {
    auto* info = racer->AddComponent<VehicleInfo>();
    info->isPlayerCar = isPlayerCar;

    fw::GameObject* labelObject = Part("PlaceLabel", &racer->transform(), {0.0f, kPlaceLabelHeight, 0.0f});
    auto* label = labelObject->AddComponent<fw::TextMesh>();
    label->text = "";  // the standings write the place
    // The player's own sits right in the chase view, over the track ahead: smaller, so it reads
    // as a badge and does not hide the way.
    label->characterSize = isPlayerCar ? 0.3f : 0.5f;
    label->color = isPlayerCar ? fw::Color::Rgb(255, 214, 64) : fw::Color::White();
    label->SetEnabled(false);  // shown a second after the race starts, in level mode only
    info->textMesh = label;

    // The player's own crown would hang in the middle of the chase view, over the track ahead:
    // the player reads the lead from the label and the progress bars instead.
    if (isPlayerCar) return info;
    fw::GameObject* crown = Part("Crown", &racer->transform(), {0.0f, kCrownHeight, 0.0f});
    AttachMesh(crown, CrownMesh());
    crown->SetActive(false);  // the leader's, once the standings have ranked anyone
    info->crown = crown;
    return info;
}

}  // namespace content
