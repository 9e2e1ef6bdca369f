// The cost of one engine fixed step with physics: a body of a few colliders resting on a
// static ground box, next to a triangle-mesh ramp.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "TimedStep.h"
#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicsbench {

constexpr float kDt = 1.0f / 60;

void Build() {
    fw::GameObject* ground = fw::GameObject::Create("Ground");
    ground->transform().SetPosition(fw::Vec3(0, -0.5f, 0));
    ground->AddComponent<fw::BoxCollider>()->size = fw::Vec3(100, 1, 100);

    // A 3 m ramp of two triangles, rising 1 m.
    auto mesh = std::make_shared<fw::TriangleMesh>();
    mesh->vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 3}, {-1, 1, 3}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    fw::GameObject* ramp = fw::GameObject::Create("Ramp");
    ramp->transform().SetPosition(fw::Vec3(0, 0, 3));
    ramp->AddComponent<fw::MeshCollider>()->mesh = mesh;

    // A bicycle-sized body: a frame box, two wheel balls and a rider capsule.
    fw::GameObject* bike = fw::GameObject::Create("Bike");
    bike->transform().SetPosition(fw::Vec3(0, 0.35f, 0));
    bike->AddComponent<fw::BoxCollider>()->size = fw::Vec3(0.2f, 0.3f, 1.0f);
    for (float z : {-0.5f, 0.5f}) {
        fw::GameObject* wheel = fw::GameObject::Create("Wheel", &bike->transform());
        wheel->transform().SetLocalPosition(fw::Vec3(0, -0.1f, z));
        wheel->AddComponent<fw::SphereCollider>()->radius = 0.25f;
    }
    fw::GameObject* rider = fw::GameObject::Create("Rider", &bike->transform());
    rider->transform().SetLocalPosition(fw::Vec3(0, 0.8f, 0));
    rider->AddComponent<fw::CapsuleCollider>()->height = 1.2f;
    auto* rb = bike->AddComponent<fw::Rigidbody>();
    rb->mass = 80.0f;
    rb->constraints = fw::FreezeRotationZ;
    rb->native()->setActivationState(DISABLE_DEACTIVATION);  // a ridden bicycle never sleeps
}

void BM_PhysicsStep(benchmark::State& state) {
    fw::Engine& e = fw::Engine::Get();
    e.Reset();
    fw::Physics::Install();
    Build();
    for (int i = 0; i < 120; ++i) e.Step(kDt);  // settled on the ground
    const uint64_t steps0 = fw::Physics::stepCount();
    double totalUs = 0.0;
    for (auto _ : state) {
        totalUs += benchutil::TimedStep(state, e, kDt) * 1e6;
    }
    state.counters["us_per_step"] = totalUs / double(fw::Physics::stepCount() - steps0);
    e.Reset();
}

BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace physicsbench
