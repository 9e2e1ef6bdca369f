// A spinning pickup rests while no camera could draw it and is where the clock says once one can.
#include <gtest/gtest.h>

#include <cmath>

#include "content/world/WorldMotions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

class SpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        camera = fw::GameObject::Create("Camera")->AddComponent<fw::Camera>();
        coin = fw::GameObject::Create("Coin");
        coin->AddComponent<fw::MeshRenderer>()->drawDistance = 60.0f;
        coin->AddComponent<Spin>();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(1.0f / 60);
    }
    fw::Quat Turn() const { return coin->transform().localRotation(); }

    fw::Camera* camera = nullptr;
    fw::GameObject* coin = nullptr;
};

TEST_F(SpinTest, RestsOutOfDrawingReachAndPicksUpOnReturn) {
    camera->transform().SetPosition({0, 2, 10});
    Frames(3);
    const fw::Quat near = Turn();
    Frames(3);
    EXPECT_NE(Turn(), near) << "within reach it turns";

    camera->transform().SetPosition({0, 2, 200});
    Frames(1);
    const fw::Quat parked = Turn();
    Frames(30);
    EXPECT_EQ(Turn(), parked) << "out of reach it rests";

    // Back in reach: the pose a coin that never rested would have now.
    fw::GameObject* twin = fw::GameObject::Create("Twin");
    twin->AddComponent<Spin>();  // no renderer: always turns
    camera->transform().SetPosition({0, 2, 10});
    Frames(1);
    const fw::Quat a = Turn(), b = twin->transform().localRotation();
    EXPECT_NEAR(std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z), 1.0f, 1e-5f);
    EXPECT_NE(a, parked);
}

}  // namespace
