/*
 * Plays a looping and a one-off burst side by side through the same engine steps, and compares how
 * their clocks and states differ once the duration is over.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

namespace fw {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        Engine::Get().Reset();
    }
    void TearDown() override { Engine::Get().Reset(); }

    static ParticleSystem* Burst(bool loop) {
        auto* p = GameObject::Create("effect")->AddComponent<ParticleSystem>();
        p->loop = loop;
        p->duration = 1.0f;
        // No steady stream, so the burst of 30 is all that is let out and the effect's end depends
        // on duration and lifetime alone.
        p->rateOverTime = 0.0f;
        p->burstCount = 30;
        p->startLifetime = 0.5f;
        return p;
    }
    // Rounds to whole steps of a sixtieth of a second, so 0.6 is 36 steps.
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Engine::Get().Step(1.0f / 60);
    }
};

// The renderer lets a burst out each time an effect's clock goes back to the start of a cycle.
TEST_F(ParticleSystemTest, ALoopingBurstStartsItsCycleAgainAndAOneOffEnds) {
    ParticleSystem* looping = Burst(true);
    ParticleSystem* once = Burst(false);
    Engine::Get().Step(1.0f / 60);
    looping->Play();
    once->Play();
    Run(0.6f);
    // About 0.6 here. After another 0.6 the clock has passed the duration of 1 and stands near
    // 0.2, which is less.
    const float before = looping->time();
    Run(0.6f);
    EXPECT_LT(looping->time(), before) << "the cycle began again after its duration";
    EXPECT_TRUE(looping->isEmitting());
    EXPECT_TRUE(looping->isPlaying());
    // That makes 2.2 seconds in all, well past the 1.5 of duration plus particle lifetime.
    Run(1.0f);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_FALSE(once->isPlaying()) << "a one-off burst is over once its duration and its particles' life are";
}

}  // namespace
}  // namespace fw
