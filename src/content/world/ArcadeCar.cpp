#include "content/world/ArcadeCar.h"

#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <memory>
#include <string>

#include "bike/CarMovement.h"
#include "content/world/GroundGrid.h"
#include "content/world/WorldMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "ride/CarSeat.h"

namespace world {

namespace {

namespace mesh = fw::meshes;
using fw::Color;
using fw::Mesh;
using fw::Vec3;

constexpr float kWheelRadius = 0.36f;  // m
constexpr float kWheelWidth = 0.26f;   // m
constexpr float kTrackHalf = 0.8f;     // m from the centre line to a wheel's middle
constexpr float kAxleZ = 1.3f;         // m from the middle to each axle
constexpr float kKeepOff = 6.0f;       // m the car's centre stays inside the boundary walls

// The car's template: snappy and arcade. A thrust above 1 per frame also means a release of W
// always finds the car moving forward, even right after braking below 0.
constexpr float kTopSpeed = 14.0f;     // units/s, about 50 km/h
constexpr float kThrust = 1.2f;        // units/s per frame
constexpr float kSteerLimit = 15.0f;   // degrees, as far right as a left turn goes

const Color kPaint = Color::Rgb(226, 58, 46);
const Color kPaintDark = Color::Rgb(170, 36, 32);
const Color kStripe = Color::Rgb(250, 246, 236);
const Color kGlass = Color::Rgb(44, 64, 86);
const Color kTrim = Color::Rgb(38, 38, 42);
const Color kChrome = Color::Rgb(200, 204, 212);
const Color kHeadLight = Color::Rgb(255, 244, 190);
const Color kTailLight = Color::Rgb(255, 40, 40);
const Color kTyre = Color::Rgb(30, 30, 33);

glm::mat4 At(Vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

void Box(Mesh& m, Vec3 centre, Vec3 size, Color c) { m.Append(*mesh::Box(size, c), At(centre)); }

void Attach(fw::GameObject* g, std::shared_ptr<Mesh> m) {
    m->releaseAfterUpload = true;
    g->AddComponent<fw::MeshFilter>()->mesh = std::move(m);
    g->AddComponent<fw::MeshRenderer>()->material = PropMaterial();
}

std::shared_ptr<Mesh> BodyMesh() {
    auto m = std::make_shared<Mesh>("ArcadeCarBody");
    // Lower shell, a darker sill under it, the bonnet and boot a step lower than the cabin.
    Box(*m, {0, 0.66f, 0}, {1.8f, 0.46f, 4.0f}, kPaint);
    Box(*m, {0, 0.42f, 0}, {1.72f, 0.08f, 3.7f}, kTrim);
    Box(*m, {0, 0.92f, 1.3f}, {1.74f, 0.08f, 1.36f}, kPaint);
    Box(*m, {0, 0.92f, -1.55f}, {1.74f, 0.08f, 0.86f}, kPaint);
    // Cabin: glass all round, pillars and the roof in paint.
    Box(*m, {0, 1.16f, -0.25f}, {1.58f, 0.4f, 1.86f}, kGlass);
    for (float x : {-0.77f, 0.77f})
        for (float z : {-1.14f, -0.25f, 0.64f}) Box(*m, {x, 1.16f, z}, {0.06f, 0.4f, 0.1f}, kPaintDark);
    Box(*m, {0, 1.4f, -0.25f}, {1.62f, 0.09f, 1.96f}, kPaint);
    // Raked screens front and back, so it reads as a car and not a box on wheels.
    const glm::mat4 turned = glm::rotate(At({0, 0.96f, 1.16f}), glm::radians(180.0f), Vec3(0, 1, 0));
    m->Append(*mesh::Wedge(1.54f, 0.5f, 0.4f, kGlass, kGlass), turned);
    m->Append(*mesh::Wedge(1.54f, 0.4f, 0.4f, kGlass, kGlass), At({0, 0.96f, -1.58f}));
    // Stripes over bonnet and roof.
    for (float x : {-0.2f, 0.2f}) {
        Box(*m, {x, 0.965f, 1.3f}, {0.18f, 0.012f, 1.36f}, kStripe);
        Box(*m, {x, 1.448f, -0.25f}, {0.18f, 0.012f, 1.96f}, kStripe);
        Box(*m, {x, 0.965f, -1.55f}, {0.18f, 0.012f, 0.86f}, kStripe);
    }
    // Bumpers, grille, lights.
    for (float z : {-2.04f, 2.04f}) Box(*m, {0, 0.5f, z}, {1.84f, 0.16f, 0.16f}, kTrim);
    Box(*m, {0, 0.68f, 2.005f}, {0.9f, 0.16f, 0.02f}, kTrim);
    for (float x : {-0.62f, 0.62f}) {
        Box(*m, {x, 0.74f, 2.005f}, {0.36f, 0.13f, 0.03f}, kHeadLight);
        Box(*m, {x, 0.74f, -2.005f}, {0.36f, 0.11f, 0.03f}, kTailLight);
        Box(*m, {x * 1.38f, 1.02f, 0.58f}, {0.14f, 0.1f, 0.08f}, kPaintDark);  // mirrors
    }
    // A spoiler on two posts.
    for (float x : {-0.6f, 0.6f}) Box(*m, {x, 1.04f, -1.86f}, {0.06f, 0.16f, 0.08f}, kTrim);
    Box(*m, {0, 1.14f, -1.9f}, {1.76f, 0.05f, 0.3f}, kPaintDark);
    // Dark arches over the wheels, so the tyres read as set into the body.
    for (float x : {-0.885f, 0.885f})
        for (float z : {-kAxleZ, kAxleZ}) Box(*m, {x, 0.62f, z}, {0.04f, 0.32f, 0.96f}, kTrim);
    return m;
}

std::shared_ptr<Mesh> WheelMesh() {
    auto m = std::make_shared<Mesh>("ArcadeCarWheel");
    // Our cylinders run along y; a wheel turns about x.
    const glm::mat4 alongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1));
    m->Append(*mesh::Cylinder(kWheelRadius, kWheelWidth, 14, kTyre), alongX);
    m->Append(*mesh::Cylinder(0.2f, kWheelWidth + 0.02f, 10, kChrome), alongX);
    // Two spokes across the hub, so the turning shows.
    Box(*m, {0, 0, 0}, {kWheelWidth + 0.04f, 0.34f, 0.06f}, kTrim);
    Box(*m, {0, 0, 0}, {kWheelWidth + 0.04f, 0.06f, 0.34f}, kTrim);
    return m;
}

}  // namespace

fw::GameObject* BuildArcadeCar(fw::GameObject* parent, const Pose& pose, const GroundGrid& ground) {
    fw::GameObject* car = fw::GameObject::Create("ArcadeCar", &parent->transform());
    // On the ground, or on what the file puts it on (the plaza's slab stands a little above it).
    const float y = std::max(ground.HeightAt(pose.position.x, pose.position.z), pose.position.y);
    car->transform().SetPosition({pose.position.x, y, pose.position.z});
    car->transform().SetEulerAngles({0.0f, pose.rotation.y, 0.0f});
    // Something to bump into while it stands parked.
    auto* box = car->AddComponent<fw::BoxCollider>();
    box->center = {0.0f, 0.8f, 0.0f};
    box->size = {1.9f, 1.2f, 4.2f};

    fw::GameObject* body = fw::GameObject::Create("Body", &car->transform());
    Attach(body, BodyMesh());

    auto* mover = car->AddComponent<CarMovement>();
    mover->Speed = kTopSpeed;
    mover->AccelarationThrust = kThrust;
    mover->GravityForce = 9.81f;
    mover->SteerLimitLeft = kSteerLimit;
    mover->SteerLimitRight = kSteerLimit;
    mover->Body = body;
    const std::shared_ptr<Mesh> wheel = WheelMesh();
    const Vec3 spots[] = {{-kTrackHalf, kWheelRadius, kAxleZ}, {kTrackHalf, kWheelRadius, kAxleZ},
                          {-kTrackHalf, kWheelRadius, -kAxleZ}, {kTrackHalf, kWheelRadius, -kAxleZ}};
    for (int i = 0; i < 4; ++i) {
        fw::GameObject* w = fw::GameObject::Create("Wheel" + std::to_string(i), &car->transform());
        w->transform().SetLocalPosition(spots[i]);
        Attach(w, wheel);
        mover->Wheels.push_back(w);
    }

    auto* seat = car->AddComponent<CarSeat>();
    seat->car = mover;
    // A painted bay by the driver's door: where to ride up to take the car.
    fw::GameObject* bay = fw::GameObject::Create("DoorMark", &car->transform());
    bay->transform().SetLocalPosition({-seat->doorSide, 0.0f, 0.2f});
    auto mark = std::make_shared<Mesh>("ArcadeCarDoorMark");
    const Color paint = Color::Rgb(255, 214, 64);
    for (float x : {-0.7f, 0.7f}) Box(*mark, {x, 0.015f, 0}, {0.12f, 0.03f, 2.2f}, paint);
    for (float z : {-1.04f, 1.04f}) Box(*mark, {0, 0.015f, z}, {1.52f, 0.03f, 0.12f}, paint);
    Attach(bay, mark);
    seat->marker = bay;
    const fw::Vec2 lo = ground.origin(), hi = ground.extent();
    seat->worldMin = lo + fw::Vec2(kKeepOff);
    seat->worldMax = hi - fw::Vec2(kKeepOff);
    return car;
}

}  // namespace world
