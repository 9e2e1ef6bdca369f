// The world builder: the example level's world carries every link the ride reads, its colliders
// stand where the file puts them, and a bicycle dropped on each kind of track piece rests on it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/BikeTemplate.h"
#include "content/DataFolder.h"
#include "content/LevelCatalog.h"
#include "content/LevelLoader.h"
#include "content/WorldBuilder.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/paths/PathData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "ride/CheckpointTrigger.h"
#include "ride/LapTriggerScript.h"
#include "ride/LevelInfo.h"

namespace {

using fw::GameObject;
using fw::Vec3;

class WorldBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::Engine::Get().Reset();
        fw::Random::InitState(1);
        fw::app::InstallServices();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }
};

GameObject* Child(GameObject* parent, const std::string& name) {
    for (const auto& c : parent->children())
        if (c->name() == name) return c.get();
    return nullptr;
}

/// Where a ray straight down from high over (x, z) first meets a collider, and whose it is.
std::pair<float, std::string> Down(float x, float z) {
    fw::RaycastHit hit;
    fw::QueryFilter ground;
    ground.staticOnly = true;
    if (!fw::Physics::Raycast({x, 60.0f, z}, {0, -1, 0}, 120.0f, hit, ground)) return {NAN, ""};
    return {hit.point.y, hit.collider->gameObject().name()};
}

TEST_F(WorldBuilderTest, TheExampleLevelCarriesEveryLinkTheRideReads) {
    const LevelData level = LoadLevelFile(DataFolder() / "levels" / "example.json");
    fw::log::Clear();
    GameObject* root = BuildWorld(level);
    EXPECT_EQ(root->name(), level.name);
    auto* info = root->GetComponent<LevelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->levelReward, 1500);
    EXPECT_EQ(info->objective, level.levelInfo.objective);
    ASSERT_TRUE(info->vehiclePos && info->cameraEndPos && info->vehicleEndPos && info->fireWorks);
    EXPECT_EQ(info->vehiclePos->position(), Vec3(0, 0.5f, -5));
    EXPECT_NEAR(info->cameraEndPos->eulerAngles().y, 200.0f, 0.01f);
    EXPECT_FALSE(info->fireWorks->activeSelf()) << "hidden until the level is won";

    // Checkpoint k is child k of the group, its respawn target its first child.
    ASSERT_TRUE(info->checkPoints);
    ASSERT_EQ(info->checkPoints->childCount(), 2);
    ASSERT_EQ(root->GetComponent<TrackInfo>()->checkPoints.Get(), info->checkPoints.Get());
    for (int k = 0; k < 2; ++k) {
        GameObject& cp = info->checkPoints->GetChild(k)->gameObject();
        const TriggerVolume& file = level.triggers[static_cast<size_t>(level.levelInfo.checkPoints[k])];
        EXPECT_EQ(cp.name(), file.id);
        EXPECT_EQ(cp.tag(), "CheckPoint");
        auto* trigger = cp.GetComponent<CheckpointTrigger>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->targetPos.Get(), cp.transform().GetChild(0));
        EXPECT_LT(glm::length(trigger->targetPos->position() - file.targetPos.position), 1e-4f);
    }

    // The position triggers in lap order, each leading to the next, the last to the first.
    ASSERT_TRUE(info->checkPointsForPosition);
    const fw::Transform& chain = *info->checkPointsForPosition;
    ASSERT_EQ(chain.childCount(), 4);
    for (int k = 0; k < 4; ++k) {
        GameObject& p = chain.GetChild(k)->gameObject();
        EXPECT_EQ(p.name(), "Position" + std::to_string(k));
        EXPECT_EQ(p.tag(), "CPPosition");
        EXPECT_EQ(p.GetComponent<LapTriggerScript>()->nextTrigger.Get(), &chain.GetChild((k + 1) % 4)->gameObject());
    }

    // Every volume of the file is one tagged trigger object.
    std::map<std::string, int> wanted, built;
    for (const TriggerVolume& t : level.triggers) ++wanted[t.tag];
    for (fw::Collider* c : root->GetComponentsInChildren<fw::Collider>(true))
        if (c->isTrigger) ++built[c->gameObject().tag()];
    EXPECT_EQ(built, wanted);

    // Rivals: a template this build has is found by name; one it lacks is null with a warning
    // naming the file.
    ASSERT_EQ(info->aiPlayersPrefabs.size(), 2u);
    EXPECT_EQ(info->aiPlayersPrefabs[0], fw::templates::Find(level.levelInfo.aiPlayersPrefabs[0]));
    int warnings = 0;
    for (const fw::LogLine& line : fw::log::Lines())
        warnings += line.text.find(level.file) != std::string::npos && line.text.find("RivalBlue") != std::string::npos;
    EXPECT_EQ(warnings, fw::templates::Find("RivalBlue") ? 0 : 1);
    ASSERT_EQ(info->aiPaths.size(), 2u);
    EXPECT_EQ(info->aiPaths[1]->points, level.levelInfo.aiPaths[1]);
    EXPECT_EQ(info->aiSpeeds, level.levelInfo.aiSpeeds);
    EXPECT_EQ(info->aiPlayerPositions[1]->position(), Vec3(2, 0.5f, -3));
    // No racing line in the file: rival 0's path stands in.
    GameObject* line = Child(root, "RacingLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<fw::PathData>()->points, level.levelInfo.aiPaths[0]);

    // The riding faces are where the file puts them: the road on its line, the ramp's slope
    // half-way up at half its length, the open ground under the start and beside the road.
    struct Probe { float x, z; const char* owner; float y; };
    const Probe probes[] = {
        {0.0f, 8.0f, "MainRoad", 0.0f},
        {0.0f, 23.0f, "FirstRamp", 0.6f},
        {-30.0f, 5.0f, "Ground", 0.0f},
        {-40.0f, 60.0f, "Ground", 6.0f},  // the hill's top
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.owner);
        const auto [y, owner] = Down(p.x, p.z);
        EXPECT_EQ(owner, p.owner);
        EXPECT_NEAR(y, p.y, 0.05f);
    }
}

TEST_F(WorldBuilderTest, ABicycleDroppedOnEachKindOfPieceRestsOnTop) {
    // One of each piece on flat ground, well apart; a free-ride world, so no rivals either.
    const LevelData level = ReadLevel(nlohmann::json::parse(R"({
        "ground": {"size": [200, 200], "hills": [{"center": [60, 60], "radius": 30, "height": 5}]},
        "freeModePos": {"position": [0, 0.5, 0]},
        "track": [
            {"id": "Road", "type": "road", "width": 5, "points": [[-60, 0.3, -60], [-60, 0.3, -20]]},
            {"id": "Berm", "type": "berm", "width": 6, "banking": 30,
             "points": [[-20, 0, -60], [-5, 0, -45], [-20, 0, -30]]},
            {"id": "Ramp", "type": "ramp", "width": 4, "length": 6, "height": 1.5, "pose": {"position": [20, 0, -60]}},
            {"id": "Kicker", "type": "kicker", "width": 3, "length": 3, "height": 1, "pose": {"position": [50, 0, -60], "rotation": [0, 30, 0]}},
            {"id": "Wall", "type": "wall", "height": 1, "thickness": 4, "points": [[-60, 0, 20], [-60, 0, 40]]},
            {"id": "HalfPipe", "type": "halfPipe", "width": 4, "length": 12, "height": 2.5, "pose": {"position": [-20, 0, 20]}},
            {"id": "PumpTrack", "type": "pumpTrack", "width": 3, "rollerHeight": 0.6, "rollerSpacing": 6,
             "points": [[20, 0, 10], [20, 0, 50]]},
            {"id": "HillRoad", "type": "road", "width": 5, "banking": 10, "points": [[40, 2, 60], [80, 2, 60]]}
        ],
        "triggers": []})"), "pieces.json");
    BuildWorld(level);
    const fw::Template* bikeTemplate = fw::templates::Find(content::kBikeTemplate);
    ASSERT_NE(bikeTemplate, nullptr);
    struct Spot { const char* piece; float x, z; };
    // On each: a flat stretch, part-way up a face, the berm's banked middle, a roller's crest.
    const Spot spots[] = {{"Road", -60, -40},    {"Berm", -4.0f, -45}, {"Ramp", 20, -57},  {"Kicker", 50.8f, -58.6f},
                          {"Wall", -60, 30},     {"HalfPipe", -20, 26}, {"PumpTrack", 20, 31}, {"HillRoad", 60, 60}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.piece);
        const auto [surface, owner] = Down(s.x, s.z);
        ASSERT_EQ(owner, s.piece);
        GameObject* bike = fw::Instantiate(*bikeTemplate, {s.x, surface + 1.5f, s.z}, fw::kIdentity);
        // On a slope it may roll, but it never sinks into what is under it, and it lands.
        float deepest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            fw::Engine::Get().Step(1.0f / 60);
            const Vec3 at = bike->transform().position();
            deepest = std::min(deepest, at.y - Down(at.x, at.z).first);
        }
        EXPECT_GT(deepest, -0.3f);
        const Vec3 at = bike->transform().position();
        EXPECT_LT(at.y - Down(at.x, at.z).first, 0.8f) << "landed";
        fw::Destroy(bike);
        fw::Engine::Get().Step(1.0f / 60);
    }
}

TEST_F(WorldBuilderTest, LevelPreviewPutsTheBicycleAtTheStoredLevelsStart) {
    fw::PlayerPrefs::SetInt("Mode", 1);
    fw::PlayerPrefs::SetInt("CurrentLevel", 0);
    ASSERT_TRUE(fw::app::LoadSceneAndSettle("LevelPreview", 1.0f / 60));
    auto* info = fw::FindObjectOfType<LevelInfo>();
    ASSERT_NE(info, nullptr);
    const LevelCatalog catalog = LoadLevelCatalog(DataFolder());
    ASSERT_FALSE(catalog.levelsPrefabs.empty());
    EXPECT_EQ(info->gameObject().name(), LoadLevelFile(DataFolder() / "levels" / catalog.levelsPrefabs[0]).name);
    GameObject* bike = nullptr;
    for (fw::Rigidbody* body : fw::FindObjectsOfType<fw::Rigidbody>())
        if (body->gameObject().CompareTag("Player")) bike = &body->gameObject();
    ASSERT_NE(bike, nullptr);
    EXPECT_LT(glm::length(bike->transform().position() - info->vehiclePos->position()), 0.6f);
}

}  // namespace
