// Swinging hammers as a level builds them: the head swings across the track with the file's
// period and amplitude, a heavy body thrown at it neither stops it nor moves its hinge, and a
// bicycle riding into it meets the "Hammer" head on its own object, where its handlers are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "content/BikeTemplate.h"
#include "content/LevelLoader.h"
#include "content/WorldBuilder.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ride/Autopilot.h"
#include "riders/SwingingHammer.h"

namespace hammertest {

using fw::GameObject;
using fw::Vec3;

constexpr float kDt = 1.0f / 60;
constexpr float kTau = 6.28318530718f;

// What the physics told an object it ran into, by the other side's tag.
class HitProbe : public fw::Behaviour {
    FW_COMPONENT(HitProbe, fw::Behaviour)
    std::vector<std::string> hits;
    void OnCollisionEnter(fw::Collision& c) override { hits.push_back(c.gameObject->tag()); }
};
FW_REFLECT(HitProbe) {}

class SwingingHammerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        fw::Engine::Get().Reset();
        fw::Random::InitState(1);
        fw::app::InstallServices();
    }
    void TearDown() override { fw::Engine::Get().Reset(); }

    /// A flat free-ride world with one hammer over the origin, swinging across z.
    GameObject* World(const std::string& hammer) {
        const LevelData level = ReadLevel(nlohmann::json::parse(R"({
            "ground": {"size": [80, 80]},
            "freeModePos": {"position": [0, 0.5, -30]},
            "track": [{"type": "road", "width": 6, "points": [[0, 0, -30], [0, 0, 30]]}],
            "racingLine": [[0, 0, -36], [0, 0, 36]],
            "hammers": [)" + hammer + R"(],
            "triggers": []})"), "hammer.json");
        GameObject* root = BuildWorld(level);
        fw::Engine::Get().Step(kDt);
        return root;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) fw::Engine::Get().Step(kDt);
    }
};

GameObject* Find(const char* path) {
    GameObject* g = fw::FindObjectByPath(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
}

TEST_F(SwingingHammerTest, SwingsWithItsPeriodAndKeepsToItsHingeWhenHit) {
    World(R"({"id": "H", "pose": {"position": [0, 0, 0]}, "span": 12, "period": 2, "amplitude": 60})");
    GameObject* arm = Find("H/Arm");
    GameObject* head = Find("H/Arm/Head");
    ASSERT_TRUE(arm && head);
    EXPECT_EQ(head->tag(), "Hammer");
    const Vec3 hinge = arm->transform().position();
    EXPECT_NEAR(hinge.y, 5.5f, 1e-4f);

    // Where the head must be: across the track (x) by the arm's sine, raised by its cosine.
    auto expected = [&](float t) {
        const float a = glm::radians(60.0f * std::sin(kTau * t / 2.0f));
        return hinge + 4.6f * Vec3(std::sin(a), -std::cos(a), 0.0f);
    };
    // The head reaches its far sides every period, 4.6 * sin 60 = 3.98 m out.
    float widest = 0.0f;
    std::vector<float> peaks;
    float last = 0.0f, before = 0.0f;
    for (int i = 0; i < 6 * 60; ++i) {
        Steps(1);
        const float x = head->transform().position().x;
        widest = std::max(widest, std::abs(x));
        if (i > 1 && last > before && last > x) peaks.push_back(fw::Time::time());
        before = last;
        last = x;
    }
    EXPECT_NEAR(widest, 3.98f, 0.05f);
    ASSERT_GE(peaks.size(), 2u);
    for (size_t k = 1; k < peaks.size(); ++k) EXPECT_NEAR(peaks[k] - peaks[k - 1], 2.0f, 2.5f * kDt);

    // An 80 kg block thrown at the head as it sweeps through the bottom: it is stopped, and the
    // hammer swings on in time, its hinge where it was.
    GameObject* block = GameObject::Create("Block");
    block->SetTag("Block");
    block->AddComponent<fw::BoxCollider>()->size = {0.6f, 0.6f, 1.2f};
    auto* body = block->AddComponent<fw::Rigidbody>();
    body->mass = 80.0f;
    body->useGravity = false;
    auto* probe = block->AddComponent<HitProbe>();
    // Released so that it meets the head near the bottom of a swing (t = 7 s).
    while (fw::Time::time() < 6.85f) Steps(1);
    block->transform().SetPosition({0.0f, 0.9f, -2.5f});
    body->SetVelocity({0.0f, 0.0f, 15.0f});
    float worst = 0.0f;
    for (int i = 0; i < 3 * 60; ++i) {
        Steps(1);
        worst = std::max(worst, glm::length(head->transform().position() - expected(fw::Time::time())));
        EXPECT_LT(glm::length(arm->transform().position() - hinge), 1e-4f);
    }
    EXPECT_NE(std::find(probe->hits.begin(), probe->hits.end(), "Hammer"), probe->hits.end());
    EXPECT_LT(body->velocity().z, 5.0f) << "stopped or thrown aside by the head";
    EXPECT_LT(worst, 0.3f) << "the swing kept its time and its arc";
    EXPECT_GE(arm->GetComponent<SwingingHammer>()->hits, 1);
}

TEST_F(SwingingHammerTest, ABicycleRidingIntoTheHeadMeetsTheHammerOnItsOwnObject) {
    // A slow, short swing that always hangs across the middle of the track.
    World(R"({"id": "H", "pose": {"position": [0, 0, 0]}, "period": 20, "amplitude": 10})");
    const fw::Template* bikeTemplate = fw::templates::Find(content::kBikeTemplate);
    ASSERT_NE(bikeTemplate, nullptr);
    GameObject* bike = fw::Instantiate(*bikeTemplate, {0.0f, 0.6f, -10.0f}, fw::kIdentity);
    Steps(30);
    auto* probe = bike->AddComponent<HitProbe>();  // beside the bicycle's CarController
    auto* body = bike->GetComponent<fw::Rigidbody>();
    auto* control = bike->GetComponent<BikeControl>();
    control->activeControl = true;  // ridden, as from the ride's start
    control->accelFwd = 0.6f;
    for (int i = 0; i < 3 * 60 && probe->hits.empty(); ++i) Steps(1);
    ASSERT_FALSE(probe->hits.empty()) << "the bicycle went through the head, to " << bike->transform().position().z
                                      << " at " << body->velocity().z << " m/s";
    EXPECT_EQ(probe->hits.front(), "Hammer");
    EXPECT_LT(bike->transform().position().z, 0.5f) << "stopped at the head, not through it";
}

// A slow swing that hangs across the track as the bicycle comes up to it: from far off the
// autopilot slows to arrive once the head has swung out of its way; from near, where no speed
// gets it there late enough, it stops short and waits. Either way it is never hit.
TEST_F(SwingingHammerTest, TheAutopilotHoldsBackUntilTheHeadHasSwungClear) {
    struct Case {
        const char* what;
        float startZ;  // m, the hammer at 0
        const char* hammer;
        bool waits;
    };
    const Case cases[] = {
        // Through the bottom 4 s after the start, across the track from 2.4 s to 5.6 s.
        {"far off", -30.0f, R"({"id": "H", "pose": {"position": [0, 0, 0]}, "period": 16, "amplitude": 40, "phase": 4})", false},
        // Through the bottom 4 s after the start, across the track from 0.5 s to 7.5 s.
        {"near", -9.0f, R"({"id": "H", "pose": {"position": [0, 0, 0]}, "period": 20, "amplitude": 26, "phase": 6})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::Engine::Get().Reset();
        fw::app::InstallServices();
        World(c.hammer);
        GameObject* bike = fw::Instantiate(*fw::templates::Find(content::kBikeTemplate), {0.0f, 0.6f, c.startZ}, fw::kIdentity);
        auto* pilot = bike->GetComponent<Autopilot>();
        ASSERT_NE(pilot, nullptr);
        bike->GetComponent<BikeControl>()->activeControl = true;
        pilot->SetEnabled(true);
        GameObject* head = Find("H/Arm/Head");
        auto* hammer = Find("H/Arm")->GetComponent<SwingingHammer>();
        float waited = 0.0f, passedAt = -1.0f, headOut = 0.0f;
        for (int i = 0; i < 15 * 60 && passedAt < 0.0f; ++i) {
            Steps(1);
            if (pilot->waitingForHammer) waited += kDt;
            if (bike->transform().position().z > 0.0f) {
                passedAt = fw::Time::time();
                headOut = std::abs(head->transform().position().x);
            }
        }
        ASSERT_GT(passedAt, 0.0f) << "it rode through in the end";
        // The head is 1.8 m across and the bicycle 0.3 m: 1.05 m out it just misses.
        EXPECT_GT(headOut, 1.3f) << "under the hinge only with the head swung out, at " << passedAt << " s";
        EXPECT_EQ(hammer->hits, 0);
        if (c.waits) EXPECT_GT(waited, 1.0f) << "it stood short of the swing";
        else EXPECT_EQ(waited, 0.0f) << "slowing was enough";
        EXPECT_EQ(pilot->recoveries, 0) << "waiting is not being stuck";
    }
}

}  // namespace hammertest
