// The world floor as a ride controller uses it: a checkpoint's marker as the respawn point and a
// callback for each respawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "ride/WorldFloor.h"

namespace {

// Runs the whole path in the Sandbox scene: the respawn point is swapped for a marker, the bicycle
// is put under the floor, and one simulated second follows, long enough for a repeated respawn to
// show up in the counts.
TEST(WorldFloor, PutsAFallenPlayerUprightAtTheMarkerAndSaysSoOnce) {
    fw::Engine::Get().Reset();
    fw::Random::InitState(1);
    fw::app::InstallServices();
    ASSERT_TRUE(fw::app::LoadSceneAndSettle("Sandbox", 1.0f / 60));
    auto* floor = fw::FindObjectOfType<WorldFloor>();
    ASSERT_NE(floor, nullptr);
    fw::GameObject* bike = nullptr;
    for (fw::Rigidbody* body : fw::FindObjectsOfType<fw::Rigidbody>())
        if (body->gameObject().CompareTag("Player")) bike = &body->gameObject();
    ASSERT_NE(bike, nullptr);

    // A checkpoint's target, tilted as a designer might leave it on a slope.
    fw::GameObject* marker = fw::GameObject::Create("CheckpointTarget");
    marker->transform().SetPosition({-20.0f, 0.0f, 150.0f});
    // Only the 135 degree heading should survive the respawn; the 10 and 5 degree tilts are there
    // to be dropped.
    marker->transform().SetEulerAngles({10.0f, 135.0f, 5.0f});
    floor->respawnPoint = &marker->transform();
    std::vector<fw::GameObject*> told;
    // Captures a local by reference, so the callback must not run after this test returns.
    floor->onRespawn = [&](fw::GameObject& player) { told.push_back(&player); };

    // Drops what loading logged, so the count below covers the fall alone.
    fw::log::Clear();
    // One unit under the threshold, and far from the marker in x and z, so the position checks
    // cannot pass without a move.
    bike->transform().SetPosition({50.0f, floor->floorHeight - 1.0f, 300.0f});
    for (int frame = 0; frame < 60; ++frame) fw::Engine::Get().Step(1.0f / 60);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], bike);
    EXPECT_EQ(floor->respawns, 1);
    int lines = 0;
    for (const fw::LogLine& line : fw::log::Lines()) lines += line.text.find("fell below the world's floor") != std::string::npos;
    EXPECT_EQ(lines, 1);
    const fw::Vec3 p = bike->transform().position();
    EXPECT_NEAR(p.x, -20.0f, 0.05f);
    EXPECT_NEAR(p.z, 150.0f, 0.05f);
    EXPECT_GT(p.y, -0.2f);
    const fw::Vec3 up = bike->transform().up();
    EXPECT_GT(up.y, 0.99f) << "upright, whatever the marker's tilt";
    const fw::Vec3 f = bike->transform().forward();
    // Heading is measured from +z towards +x: at 135 degrees forward is about (0.71, 0, -0.71),
    // and atan2(0.71, -0.71) gives 135 back.
    EXPECT_NEAR(std::atan2(f.x, f.z) * fw::mathf::kRad2Deg, 135.0f, 1.0f) << "facing the marker's heading";
    fw::Engine::Get().Reset();
}

}  // namespace
