// The flashing-lights accessory: its twelve-step pattern, and switching it off.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "riders/PoliceLights.h"

namespace {

class PoliceLightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Engine::Get().Reset();
        fw::GameObject* car = fw::GameObject::Create("Car");
        red = fw::GameObject::Create("Red", &car->transform())->AddComponent<fw::Light>();
        blue = fw::GameObject::Create("Blue", &car->transform())->AddComponent<fw::Light>();
        lights = car->AddComponent<PoliceLights>();
        lights->RedLights = {red};
        lights->BlueLights = {blue};
        lights->time = 10.0f;  // one step every 0.1 s, six frames at 60 fps
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(1.0f / 60);
    }
    /// Runs until the pattern reaches `step` (two seconds at most).
    void UntilStep(int step) {
        for (int guard = 0; lights->lightNum != step && guard < 120; ++guard) Frames(1);
        ASSERT_EQ(lights->lightNum, step);
    }

    fw::Light* red = nullptr;
    fw::Light* blue = nullptr;
    PoliceLights* lights = nullptr;
};

TEST_F(PoliceLightsTest, TheLightsFollowTheTwelveStepPattern) {
    // Steps 1 and 3 red, 5 and 7 blue, even steps dark, 9 to 12 as they were (dark).
    const struct {
        int step;
        bool red, blue;
    } pattern[] = {{1, true, false},  {2, false, false}, {3, true, false},   {4, false, false},
                   {5, false, true},  {6, false, false}, {7, false, true},   {8, false, false},
                   {9, false, false}, {12, false, false}, {1, true, false}};
    for (const auto& p : pattern) {
        UntilStep(p.step);
        EXPECT_EQ(red->enabled(), p.red) << "step " << p.step;
        EXPECT_EQ(blue->enabled(), p.blue) << "step " << p.step;
    }
}

TEST_F(PoliceLightsTest, SwitchedOffEverythingGoesDark) {
    UntilStep(1);
    ASSERT_TRUE(red->enabled());
    lights->activeLight = false;
    Frames(1);
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(blue->enabled());
    const int step = lights->lightNum;
    Frames(30);
    EXPECT_EQ(lights->lightNum, step) << "the pattern stands still while off";
}

}  // namespace
