// The rider's animation per rider per frame: the rig's motions from the animator's parameters,
// the IK handler pinning hands and feet, and the four two-bone solves; three rivals as a level
// has them, the crank turning under their feet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/BikeDesigns.h"
#include "content/BikeModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "riders/AIBicycle.h"

namespace riderbench {

void BM_RiderAnimationAndIK(benchmark::State& state) {
    constexpr int kRiders = 3;
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    std::vector<content::BikeModel> bikes;
    for (int i = 0; i < kRiders; ++i) {
        fw::GameObject* root = fw::GameObject::Create("Rival");
        root->transform().SetPosition({3.0f * i, 0.0f, 0.0f});
        const content::BikeModel m = content::BuildBikeParts(root, content::BikeDesigns()[i].look);
        auto* animator = m.rider->AddComponent<fw::Animator>();
        content::AddRiderParameters(*animator);
        animator->SetFloat("speed", 40.0f);
        animator->SetFloat("right", 0.3f);
        auto* pins = m.rider->AddComponent<AIBicycle>();
        pins->leftHandIK = m.leftHandIK;
        pins->rightHandIK = m.rightHandIK;
        pins->leftFootIK = m.leftFootIK;
        pins->rightFootIK = m.rightFootIK;
        bikes.push_back(m);
    }
    e.Step(1.0f / 60);  // awake, started, and a frame time for the motions
    std::vector<double> us;
    for (auto _ : state) {
        for (const content::BikeModel& m : bikes) {
            m.crank->transform().Rotate({8.0f, 0.0f, 0.0f});
            m.leftFootIK->transform().SetPosition(m.leftFootPoint->transform().position());
            m.rightFootIK->transform().SetPosition(m.rightFootPoint->transform().position());
        }
        const auto t0 = std::chrono::steady_clock::now();
        fw::Animator::RunIKPasses();
        const double elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        us.push_back(elapsed / kRiders);
        state.SetIterationTime(elapsed * 1e-6 / kRiders);
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    e.Reset();
}
BENCHMARK(BM_RiderAnimationAndIK)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace riderbench
