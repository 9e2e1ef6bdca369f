#include "content/world/WorldLook.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/GroundGrid.h"
#include "content/world/Landmarks.h"
#include "content/world/MeshKit.h"
#include "content/world/WorldMaterials.h"
#include "menus/move.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace world {
namespace {

using fw::Color;
using fw::Vec3;

constexpr float kDeg = 0.01745329252f;
constexpr float kHighestSunDeg = 62.0f;
constexpr float kLowestSunDeg = 16.0f;  // a low sun still lights the track; night keeps a moon up

/// 0 at night, 1 in full day; eases through dawn and dusk.
float Daylight(float hours) { return std::clamp((std::sin((hours - 6.0f) / 12.0f * 3.14159265f) + 0.15f) / 0.3f, 0.0f, 1.0f); }

}  // namespace

Vec3 SunDirection(float hours) {
    // The sun climbs from the east (+x) at six, stands behind the start (towards -z) at noon,
    // as tracks mostly run along +z, and sets in the west at eighteen. At night a moon takes its
    // place in the same sky.
    const float day = std::fmod(hours + 24.0f, 24.0f);
    const bool night = day < 6.0f || day > 18.0f;
    const float t = night ? std::fmod(day + 12.0f, 24.0f) : day;
    const float arc = (t - 6.0f) / 12.0f;  // 0 at rise, 1 at set
    const float elevation = std::max(kLowestSunDeg, kHighestSunDeg * std::sin(arc * 3.14159265f)) * kDeg;
    const float azimuth = (90.0f + 180.0f * arc) * kDeg;  // from +z towards +x
    const Vec3 toSun(std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth));
    return -glm::normalize(toSun);
}

void BuildWorldLook(fw::GameObject* parent, const Look& look, const GroundGrid& ground) {
    const float hours = look.timeOfDay;
    const float day = Daylight(hours);
    const Vec3 dir = SunDirection(hours);
    const float low = 1.0f - std::clamp(-dir.y / std::sin(35.0f * kDeg), 0.0f, 1.0f);  // 1 near the horizon
    const Color dusk = Color::Rgb(255, 150, 80), moon = Color::Rgb(150, 170, 230);

    fw::GameObject* sun = fw::GameObject::Create("Sun", &parent->transform());
    sun->transform().LookAt(dir);
    auto* light = sun->AddComponent<fw::Light>();
    light->color = Mix(moon, Mix(look.sun, dusk, 0.55f * low), day);
    light->intensity = 0.35f + 0.75f * day;
    light->shadows = true;

    fw::RenderSettings::Reset();
    const Color night = Color::Rgb(20, 28, 60);
    fw::RenderSettings::skyTopColor = Mix(night, look.sky, 0.25f + 0.75f * day);
    fw::RenderSettings::skyHorizonColor = Mix(Mix(night, look.horizon, 0.3f + 0.7f * day), dusk, 0.35f * low * day);
    fw::RenderSettings::fogColor = fw::RenderSettings::skyHorizonColor;
    fw::RenderSettings::fogEndDistance = look.fogDistance;
    fw::RenderSettings::fogStartDistance = 0.25f * look.fogDistance;
    // Sky light fills in what a low sun leaves dark, so an evening course still reads.
    fw::RenderSettings::ambientLight = Mix(Shade(night, 1.6f), Mix(look.sky, look.horizon, 0.5f), 0.45f + 0.3f * day);
    fw::RenderSettings::ambientLight = Shade(fw::RenderSettings::ambientLight, 0.8f + 0.15f * low);

    // Clouds high over and around the field, inside the fog so they read against the sky; one
    // object of their own, so the whole sky drifts on the wind along its forward axis.
    fw::GameObject* clouds = fw::GameObject::Create("Clouds", &parent->transform());
    auto sky = std::make_shared<fw::Mesh>("Clouds");
    fw::Mesh& mesh = *sky;
    const fw::Vec2 mid = 0.5f * (ground.origin() + ground.extent());
    const float reach = std::min(look.fogDistance * 0.8f, 0.5f * glm::length(ground.extent() - ground.origin()) + 150.0f);
    for (unsigned k = 0; k < 10; ++k) {
        const float a = 6.283f * (k + Hash01(k * 13u)) / 10.0f, r = reach * (0.35f + 0.65f * Hash01(k * 17u + 3u));
        const Vec3 at(mid.x + r * std::cos(a), ground.highest() + 55.0f + 25.0f * Hash01(k * 5u + 1u), mid.y + r * std::sin(a));
        const float s = 1.0f + 1.2f * Hash01(k * 7u + 2u);
        const glm::mat4 m = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), a, Vec3(0, 1, 0)), Vec3(s, s * 0.8f, s));
        AddCloud(mesh, m, k);
    }
    if (SceneryMaterial()->texture.empty()) std::vector<fw::Vec2>().swap(mesh.uvs);
    mesh.releaseAfterUpload = true;
    clouds->AddComponent<fw::MeshFilter>()->mesh = sky;
    auto* drawn = clouds->AddComponent<fw::MeshRenderer>();
    drawn->material = SceneryMaterial();
    drawn->castShadows = false;
    drawn->drawOrder = kBackdropOrder;
    clouds->AddComponent<move>();
}

}  // namespace world
