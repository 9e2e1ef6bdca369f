// A scripted ride on the Sandbox course, run twice: the same inputs give the same end pose,
// to the bit.
#include <gtest/gtest.h>

#include <cstring>

#include "bike/BikeControl.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Random.h"

namespace {

struct Pose {
    fw::Vec3 position;
    fw::Quat rotation;
    fw::Vec3 velocity;
    float speed;
    int gear;
};

Pose Ride() {
    // The reset and the fixed seed give both rides the same starting state; anything left over
    // from the first ride could show up as a bit difference in the second.
    fw::Engine::Get().Reset();
    fw::Random::InitState(7);
    fw::app::InstallServices();
    EXPECT_TRUE(fw::app::LoadSceneAndSettle("Sandbox", 1.0f / 60));
    BikeControl* bike = fw::FindObjectOfType<BikeControl>();
    EXPECT_NE(bike, nullptr);
    // EXPECT_NE does not leave the function, so a missing bike has to return here before the loop
    // uses the pointer.
    if (!bike) return {};
    // The 900 frames make 15 seconds. Steering changes side every 120 frames, starting at -0.4 and
    // going to 0.7 at frame 120; shift is held for frames 301 to 419 and the brake from 781 on.
    for (int frame = 0; frame < 900; ++frame) {
        bike->accelFwd = frame < 600 ? 1.0f : 0.0f;
        bike->steerAmount = (frame / 120) % 2 ? 0.7f : -0.4f;
        bike->shift = frame > 300 && frame < 420;
        bike->brake = frame > 780;
        fw::Engine::Get().Step(1.0f / 60);
    }
    return {bike->transform().position(), bike->transform().rotation(), bike->myRigidbody->velocity(), bike->speed,
            bike->currentGear};
}

TEST(BikeRide, SameInputsGiveTheSameRideToTheBit) {
    const Pose a = Ride();
    const Pose b = Ride();
    // Two bikes that stood still would also match, so the ride must cover ground: 100 is a squared
    // distance, so over 10 units across the x-z plane.
    EXPECT_GT(a.position.z * a.position.z + a.position.x * a.position.x, 100.0f) << "it went somewhere";
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0);
    EXPECT_EQ(std::memcmp(&a.velocity, &b.velocity, sizeof a.velocity), 0);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.gear, b.gear);
    fw::Engine::Get().Reset();
}

}  // namespace
