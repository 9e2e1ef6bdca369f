/*
 * Assembles a level's world in stages that depend on each other. The ground grid is shaped first
 * and then passed to the builders that place things on it. Many of them also share one mesh batch,
 * which is emitted once they are done. Trigger volumes follow, and their parents and list feed the
 * step that links the level together; the world floor comes last.
 */
#include "content/WorldBuilder.h"

#include "content/world/ArcadeCar.h"
#include "content/world/BallAndGoal.h"
#include "content/world/GroundGrid.h"
#include "content/world/Hammers.h"
#include "content/world/LevelLinks.h"
#include "content/world/MeshKit.h"
#include "content/world/Props.h"
#include "content/world/SetPieces.h"
#include "content/world/SuperheroSetPiece.h"
#include "content/world/Terrain.h"
#include "content/world/TrackPieces.h"
#include "content/world/TriggerVolumes.h"
#include "content/world/WorldLook.h"
#include "platform/core/GameObject.h"
#include "ride/WorldFloor.h"

fw::GameObject* BuildWorld(const LevelData& level) {
    fw::GameObject* root = fw::GameObject::Create(level.name);
    // The ground first takes the shape of what stands on it: flat under the track, dug under water.
    world::GroundGrid ground(level.ground);
    world::PullGroundUnderTrack(level.track, ground);
    ground.Apply();
    world::DigWater(level.triggers, ground);

    world::MeshBatch batch;
    world::BuildTerrain(root, ground, level.look, batch);
    fw::GameObject* track = fw::GameObject::Create("Track", &root->transform());
    world::BuildTrackPieces(track, level, ground, batch);
    // Optional groups get a holder object only when the level has something to put in it.
    if (!level.hammers.empty()) world::BuildHammers(fw::GameObject::Create("Hammers", &root->transform()), level, ground, batch);
    fw::GameObject* props = fw::GameObject::Create("Props", &root->transform());
    world::BuildProps(props, level, ground, batch);
    world::ScatterScenery(props, level, ground, batch);
    // Either list alone is enough to make the holder, so one of the two builders may run with an
    // empty list.
    if (!level.balls.empty() || !level.goals.empty()) {
        fw::GameObject* pitch = fw::GameObject::Create("Pitch", &root->transform());
        world::BuildGoals(pitch, level, ground, batch);
        world::BuildBalls(pitch, level, ground);
    }
    world::BuildHorizon(ground, level.look, batch);
    world::BuildBoundary(root, ground, level.look, batch);
    world::BuildWorldLook(root, level.look, ground);
    // Stands after the last builder that is handed the batch; a new builder that adds to it
    // belongs above this call.
    batch.Emit(fw::GameObject::Create("Looks", &root->transform()), "World");

    world::TriggerParents parents;
    parents.checkPoints = fw::GameObject::Create("CheckPoints", &root->transform());
    parents.positions = fw::GameObject::Create("PositionTriggers", &root->transform());
    parents.others = fw::GameObject::Create("Triggers", &root->transform());
    const std::vector<fw::GameObject*> volumes = world::BuildTriggerVolumes(level, ground, parents);
    world::LinkLevel(root, level, parents, volumes);
    if (level.car) world::BuildArcadeCar(root, *level.car, ground);
    if (!level.setPieces.empty() || !level.superheroJumps.empty()) {
        fw::GameObject* setPieces = fw::GameObject::Create("SetPieces", &root->transform());
        world::BuildSetPieces(setPieces, level, ground);
        for (size_t i = 0; i < level.superheroJumps.size(); ++i)
            world::BuildSuperheroJump(setPieces, level.superheroJumps[i], static_cast<int>(i), ground);
    }

    // Anything that still leaves the world falls past this and comes back at the start.
    auto* floor = fw::GameObject::Create("WorldFloor", &root->transform())->AddComponent<WorldFloor>();
    // One unit under the lowest ground, read after the pulling and digging above: a lowest point
    // of -4 puts the floor at -5.
    floor->floorHeight = ground.lowest() - 1.0f;
    // Only the y rotation of the start pose is passed on, so a rider comes back with its heading
    // but without any tilt stored there.
    const Pose& start = level.isLevel ? level.levelInfo.vehiclePos : level.freeModePos;
    floor->SetRespawnPoint(start.position, start.rotation.y);
    return root;
}
