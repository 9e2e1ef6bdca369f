// The cost of one engine fixed step with a crashed rider: the 15 parts of a thrown ragdoll
// tumbling onto flat ground, as in the 3 s between a crash and the recovery (started again
// every 3 s of simulated time, so it is always measured falling and settling, never asleep).
#include <benchmark/benchmark.h>


#include "RiderFigure.h"
#include "TimedStep.h"
#include "platform/anim/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace ragdollbench {

constexpr float kDt = 1.0f / 60;
constexpr int kCrashSteps = 3 * 60;

void BM_RagdollStep(benchmark::State& state) {
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    fw::Physics::Install();
    fw::GameObject* ground = fw::GameObject::Create("Ground");
    ground->transform().SetPosition(fw::Vec3(0, -0.5f, 0));
    ground->AddComponent<fw::BoxCollider>()->size = fw::Vec3(100, 1, 100);
    fw::GameObject* rider = fw::GameObject::Create("Rider");
    rider->transform().SetPosition(fw::Vec3(0, 1.6f, 0));
    rider_test::BuildFigure(&rider->transform());
    auto* ragdoll = rider->AddComponent<fw::Ragdoll>();
    ragdoll->Build();

    const uint64_t steps0 = fw::Physics::stepCount();
    double totalUs = 0.0;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kCrashSteps == 0) {
            // Thrown off again: back in its pose, then loose with the bicycle's speed.
            ragdoll->SetActive(false);
            ragdoll->SetActive(true);
            for (fw::Rigidbody* part : ragdoll->parts()) part->SetVelocity(fw::Vec3(1.0f, 1.0f, 5.0f));
        }
        totalUs += benchutil::TimedStep(state, e, kDt) * 1e6;
    }
    state.counters["us_per_step"] = totalUs / double(fw::Physics::stepCount() - steps0);
    e.Reset();
}

BENCHMARK(BM_RagdollStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same figure switched off, riding: carried by a moving parent, every part kinematic and
// following its bone, as on every bicycle between crashes.
void BM_RagdollRiding(benchmark::State& state) {
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    fw::Physics::Install();
    fw::GameObject* carrier = fw::GameObject::Create("Bike");
    fw::GameObject* rider = fw::GameObject::Create("Rider", &carrier->transform());
    rider->transform().SetLocalPosition(fw::Vec3(0, 1.0f, 0));
    rider_test::BuildFigure(&rider->transform());
    auto* ragdoll = rider->AddComponent<fw::Ragdoll>();
    ragdoll->Build();
    ragdoll->SetActive(false);

    const uint64_t steps0 = fw::Physics::stepCount();
    double totalUs = 0.0;
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.2f;
        carrier->transform().SetPosition(fw::Vec3(0, 0, z));
        totalUs += benchutil::TimedStep(state, e, kDt) * 1e6;
    }
    state.counters["us_per_step"] = totalUs / double(fw::Physics::stepCount() - steps0);
    e.Reset();
}

BENCHMARK(BM_RagdollRiding)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace ragdollbench
