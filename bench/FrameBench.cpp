// The cost of one engine frame with many objects, with and without an Update on each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

namespace framebench {

constexpr int kObjects = 1000;
constexpr float kDt = 1.0f / 60;

// Does a little real work each frame: with a step of 1/60 s it shifts by 2/60, about 0.033, along
// z and turns by 30/60 = 0.5 about y, so the transform is written twice per object per frame.
class BenchMover : public fw::Behaviour {
    FW_COMPONENT(BenchMover, fw::Behaviour)
    void Update() override {
        transform().Translate(fw::Vec3(0.0f, 0.0f, 2.0f * fw::Time::deltaTime()));
        transform().Rotate(fw::Vec3(0.0f, 30.0f * fw::Time::deltaTime(), 0.0f));
    }
};
FW_REFLECT(BenchMover) {}

// Overrides no frame callback, so the engine never lists it for one.
class BenchIdle : public fw::Behaviour {
    FW_COMPONENT(BenchIdle, fw::Behaviour)
    int hits = 0;
    void Awake() override { ++hits; }
};
FW_REFLECT(BenchIdle) {}

// Both benchmarks share this body, so the type of the component is the only difference between
// their figures.
template <typename C>
void RunFrames(benchmark::State& state) {
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    for (int i = 0; i < kObjects; ++i) {
        fw::GameObject* go = fw::GameObject::Create("Obj" + std::to_string(i));
        // Lays the objects out in rows of 40: object 41 lands at x 1, z 1, and the last, 999, at x
        // 39, z 24, so no two start in the same place.
        go->transform().SetPosition(fw::Vec3(float(i % 40), 0.0f, float(i / 40)));
        go->AddComponent<C>();
    }
    // Kept outside the timed loop so the one-off start work does not weigh on the first sample.
    e.Step(kDt);  // Start
    double totalUs = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        e.Step(kDt);
        auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        // The benchmarks are registered with UseManualTime, so each iteration has to report its
        // own seconds here.
        state.SetIterationTime(s);
        totalUs += s * 1e6;
    }
    state.counters["us_per_frame"] = totalUs / double(state.iterations());
    state.counters["objects"] = kObjects;
    e.Reset();
}

void BM_Frame1000Movers(benchmark::State& state) { RunFrames<BenchMover>(state); }
void BM_Frame1000Idle(benchmark::State& state) { RunFrames<BenchIdle>(state); }

BENCHMARK(BM_Frame1000Movers)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000Idle)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace framebench
