/*
 * Turns the level's descriptor into scene objects and hands their transforms to the components
 * that use them. Both kinds of level get a TrackInfo; a free-mode one then gets a start marker
 * and, if the file has one, a racing line, and stops there. A level proper also gets a LevelInfo,
 * whose rival lists are filled side by side, and a racing line in every case. The trigger parents
 * and volumes must exist before this runs.
 */
#include "content/world/LevelLinks.h"

#include "content/world/TriggerVolumes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathData.h"
#include "platform/render/ParticleSystem.h"
#include "ride/LevelInfo.h"

namespace world {
namespace {

using fw::GameObject;

// The pose is set after parenting and through SetPosition, not SetLocalPosition, so it is read as
// a world pose.
GameObject* Marker(const char* name, GameObject* parent, const Pose& pose) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetPosition(pose.position);
    g->transform().SetEulerAngles(pose.rotation);
    return g;
}

fw::PathData* PathObject(const std::string& name, GameObject* parent, const std::vector<fw::Vec3>& points) {
    auto* path = GameObject::Create(name, &parent->transform())->AddComponent<fw::PathData>();
    path->points = points;
    return path;
}

/// Fireworks over the finish: bursts of sparks, hidden until a level is won.
GameObject* FireWorks(GameObject* root, const Pose& pose) {
    GameObject* g = Marker("FireWorks", root, pose);
    const fw::Color colours[] = {fw::Color::Rgb(255, 90, 70), fw::Color::Rgb(255, 214, 64), fw::Color::Rgb(110, 200, 255)};
    for (int i = 0; i < 3; ++i) {
        GameObject* burst = GameObject::Create("Burst" + std::to_string(i), &g->transform());
        // The three bursts stand at x -4, 0 and 4, with the middle one 2 m higher.
        burst->transform().SetLocalPosition({-4.0f + 4.0f * i, 2.0f * (i % 2), 0.0f});
        auto* p = burst->AddComponent<fw::ParticleSystem>();
        p->playOnAwake = true;
        p->loop = true;
        // With no steady rate, the sparks come from the burst of 60 alone. They live 1.1 s in a
        // 1.2 s loop, so one burst has faded before the next.
        p->rateOverTime = 0.0f;
        p->burstCount = 60;
        p->duration = 1.2f;
        p->startLifetime = 1.1f;
        p->startSpeed = 7.0f;
        p->startSize = 0.35f;
        p->startColor = colours[i];
    }
    g->SetActive(false);
    return g;
}

}  // namespace

void LinkLevel(GameObject* root, const LevelData& level, const TriggerParents& parents,
               const std::vector<GameObject*>& volumes) {
    root->AddComponent<TrackInfo>()->checkPoints = &parents.checkPoints->transform();
    // A copy, so the fallbacks below can fill it while the level's data stays as loaded.
    std::vector<fw::Vec3> line = level.racingLine;
    if (!level.isLevel) {
        Marker("FreeModePos", root, level.freeModePos);
        if (!line.empty()) PathObject("RacingLine", root, line);
        return;
    }
    const LevelDescriptor& d = level.levelInfo;
    auto* info = root->AddComponent<LevelInfo>();
    info->vehiclePos = &Marker("VehiclePos", root, d.vehiclePos)->transform();
    info->fireWorks = FireWorks(root, d.fireWorks);
    info->levelReward = d.levelReward;
    info->checkPoints = &parents.checkPoints->transform();
    info->objective = d.objective;
    info->cameraEndPos = &Marker("CameraEndPos", root, d.cameraEndPos)->transform();
    info->vehicleEndPos = &Marker("VehicleEndPos", root, d.vehicleEndPos)->transform();
    info->checkPointsForPosition = &parents.positions->transform();
    GameObject* rivals = GameObject::Create("Rivals", &root->transform());
    // The positions, paths and speeds must be at least as long as the template list, as its index
    // is used for all four.
    for (size_t i = 0; i < d.aiPlayersPrefabs.size(); ++i) {
        fw::Template* t = fw::templates::Find(d.aiPlayersPrefabs[i]);
        // An unknown rival is left out of the ride, not the level: the ride skips a null.
        if (!t)
            fw::log::Warning("{}: rival {} has the unknown template \"{}\"; it is left out", level.file, i,
                             d.aiPlayersPrefabs[i]);
        // Pushed even when null, so entry i of each of the four lists still belongs to the same
        // rival.
        info->aiPlayersPrefabs.push_back(t);
        info->aiPlayerPositions.push_back(&Marker(("RivalStart" + std::to_string(i)).c_str(), rivals, d.aiPlayerPositions[i])->transform());
        info->aiPaths.push_back(PathObject("RivalPath" + std::to_string(i), rivals, d.aiPaths[i]));
        info->aiSpeeds.push_back(d.aiSpeeds[i]);
    }
    // The line a good rider takes: the file's own, else rival 0's, else the start through the
    // position triggers in lap order.
    if (line.empty() && !d.aiPaths.empty()) line = d.aiPaths[0];
    // Tested again because rival 0's path may itself be empty.
    if (line.empty()) {
        line.push_back(d.vehiclePos.position);
        // Each k is an index into volumes and must lie within it. With {4, 2} the line runs from
        // the start to volume 4, then volume 2; with no entries it is the start point alone.
        for (int k : d.checkPointsForPosition) line.push_back(volumes[static_cast<size_t>(k)]->transform().position());
    }
    PathObject("RacingLine", root, line);
}

}  // namespace world
