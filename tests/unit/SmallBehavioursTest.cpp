// The turntable turns by the frame, not by the clock; a drifting object moves by the clock along
// its own forward axis, whatever way it faces.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "menus/carrotate.h"
#include "menus/move.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

class SmallBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { fw::Engine::Get().Reset(); }
    void TearDown() override { fw::Engine::Get().Reset(); }

    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(dt);
    }
};

TEST_F(SmallBehavioursTest, TurntableTurnsTwoDegreesAFrameAtAnyFrameRate) {
    for (float dt : {1.0f / 60, 1.0f / 20}) {
        fw::Engine::Get().Reset();
        fw::GameObject* table = fw::GameObject::Create("Turntable");
        table->transform().SetEulerAngles({0.0f, 10.0f, 0.0f});
        table->AddComponent<carrotate>();
        Frames(1, dt);  // the first frame starts it and turns it once
        const float before = table->transform().eulerAngles().y;
        Frames(20, dt);
        EXPECT_NEAR(table->transform().eulerAngles().y - before, 40.0f, 1e-3f) << "frame time " << dt;
        EXPECT_NEAR(table->transform().eulerAngles().x, 0.0f, 1e-3f) << "about its up axis only";
    }
}

TEST_F(SmallBehavioursTest, DriftsOneUnitASecondAlongItsForwardAxis) {
    fw::GameObject* cloud = fw::GameObject::Create("Cloud");
    cloud->transform().SetPosition({5.0f, 80.0f, -3.0f});
    cloud->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    cloud->AddComponent<move>();
    Frames(1, 1.0f / 60);
    const fw::Vec3 start = cloud->transform().position();
    Frames(60, 1.0f / 60);
    Frames(15, 1.0f / 15);
    const fw::Vec3 moved = cloud->transform().position() - start;
    EXPECT_NEAR(moved.x, 2.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

}  // namespace
