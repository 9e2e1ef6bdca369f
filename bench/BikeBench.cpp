// The bicycle on the test course: the cost of one physics step (every FixedUpdate plus the
// physics engine's step with both wheels), while riding with full pedal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bike/BikeControl.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"

namespace {

void BM_BikePhysicsStep(benchmark::State& state) {
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    fw::app::InstallServices();
    fw::app::LoadSceneAndSettle("Sandbox", 1.0f / 60);
    BikeControl* bike = fw::FindObjectOfType<BikeControl>();
    if (!bike) {
        state.SkipWithError("no bicycle in the Sandbox");
        return;
    }
    bike->accelFwd = 1.0f;
    for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
    std::vector<double> us;
    for (auto _ : state) {
        e.Step(1.0f / 60);
        us.push_back(e.stats().lastFixedStepUs);
        state.SetIterationTime(us.back() * 1e-6);
        if (us.size() % 600 == 0) {  // keep it on the course: back to the start every 10 s
            bike->transform().SetPosition({0.0f, 0.3f, 0.0f});
            bike->myRigidbody->SetVelocity({0.0f, 0.0f, 0.0f});
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    e.Reset();
}
BENCHMARK(BM_BikePhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
