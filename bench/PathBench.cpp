// The cost of moving a rival along its path for one fixed step (ground probe included) and of
// a closest-point query, on a winding 200-point path about a kilometre long.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/paths/Path.h"
#include "platform/paths/PathData.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace pathbench {

constexpr float kDt = 1.0f / 60;

// Points lie 5 apart in z, from 0 to 995 for 200 of them, and swing up to 20 to either side, one
// full swing about every 251 in z.
std::vector<fw::Vec3> Winding(int count) {
    std::vector<fw::Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float z = 5.0f * float(i);
        points.push_back({20.0f * std::sin(z / 40.0f), 0.0f, z});
    }
    return points;
}

void BM_PathFollowerStep(benchmark::State& state) {
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    fw::Physics::Install();
    fw::GameObject* ground = fw::GameObject::Create("Ground");
    // Half the box's height below zero, so its top is at y 0, level with the path. It reaches from
    // z -100 to 1100 and 50 to each side, which covers the whole winding.
    ground->transform().SetPosition({0, -0.5f, 500});
    ground->AddComponent<fw::BoxCollider>()->size = fw::Vec3(100, 1, 1200);
    auto* path = fw::GameObject::Create("Path")->AddComponent<fw::PathData>();
    path->points = Winding(200);
    fw::GameObject* rider = fw::GameObject::Create("Rider");
    rider->AddComponent<fw::BoxCollider>()->size = fw::Vec3(0.5f, 1.0f, 1.5f);
    rider->AddComponent<fw::Rigidbody>()->isKinematic = true;
    auto* follower = rider->AddComponent<fw::PathFollower>();
    follower->path = path;
    follower->speed = 8.0f;
    follower->StartFollowing();
    e.Step(kDt);
    const float length = path->length();
    for (auto _ : state) {
        // Called directly, not through an engine step, so the rest of the engine stays out of the
        // figure.
        follower->Advance(kDt);
        // At 8 m/s a step covers about 0.13 m, so a lap takes more than 7400 steps before the
        // distance starts again from zero.
        if (follower->distanceTravelled >= length) follower->distanceTravelled = 0.0f;
    }
    e.Reset();
}
BENCHMARK(BM_PathFollowerStep)->Unit(benchmark::kMicrosecond);

void BM_PathClosestPoint(benchmark::State& state) {
    const fw::Path path(Winding(200), false);
    float z = 0.0f;
    for (auto _ : state) {
        // A stride of 7.3 against a spacing of 5 puts successive queries beside different
        // segments; after roughly 137 of them z passes 1000 and returns to 0.
        z = z > 1000.0f ? 0.0f : z + 7.3f;
        // Keeps the compiler from dropping a query whose result nobody reads.
        benchmark::DoNotOptimize(path.ClosestDistance({3.0f, 0.5f, z}));
    }
}
BENCHMARK(BM_PathClosestPoint)->Unit(benchmark::kMicrosecond);

}  // namespace pathbench
