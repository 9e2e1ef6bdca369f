#include "content/BikeTemplate.h"

#include "bike/BikeControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace content {
namespace {

using fw::GameObject;
using fw::Transform;
using fw::Vec3;

// Geometry of a 20-inch BMX: 0.3 m wheels a metre apart, the crank low between them.
constexpr float kWheelRadius = 0.3f;
constexpr float kHalfWheelbase = 0.5f;
constexpr float kCrankHeight = 0.3f;

GameObject* Part(const char* name, Transform* parent, Vec3 localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(localPosition);
    return g;
}

/// A wheel on its axle; the wheel carries a solid collider that takes over when crashed.
GameObject* Wheel(const char* axleName, const char* wheelName, Transform* root, float z, GameObject*& axle) {
    axle = Part(axleName, root, {0.0f, kWheelRadius, z});
    GameObject* wheel = Part(wheelName, &axle->transform(), {0.0f, 0.0f, 0.0f});
    auto* solid = wheel->AddComponent<fw::SphereCollider>();
    solid->radius = kWheelRadius;
    solid->SetEnabled(false);
    return wheel;
}

/// A seated rider: no joints yet, just the parts where they sit on the bicycle.
GameObject* Rider(Transform* frame) {
    GameObject* rider = Part("BikerMan", frame, {0.0f, 0.95f, -0.2f});
    Transform* t = &rider->transform();
    GameObject* torso = Part("Torso", t, {0.0f, 0.25f, 0.15f});
    torso->transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
    Part("Head", &torso->transform(), {0.0f, 0.42f, 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        Part(side < 0 ? "LeftUpperArm" : "RightUpperArm", &torso->transform(), {0.18f * side, 0.3f, 0.0f});
        Part(side < 0 ? "LeftHand" : "RightHand", t, {0.25f * side, 0.25f, 0.62f});
        Part(side < 0 ? "LeftThigh" : "RightThigh", t, {0.1f * side, 0.0f, 0.0f});
    }
    return rider;
}

GameObject* BuildBike() {
    GameObject* root = GameObject::Create("Bike");
    root->SetTag("Player");
    Transform* r = &root->transform();

    // An arcade BMX: 85 kg of bicycle and rider, the centre of mass low between the wheels so it
    // launches hard, and a frame box high enough never to scrape while riding.
    auto* body = root->AddComponent<fw::Rigidbody>();
    body->mass = 85.0f;
    body->drag = 0.1f;  // holds the top speed near 80 on the flat without dulling the launch
    body->angularDrag = 10.0f;
    auto* frameBox = root->AddComponent<fw::BoxCollider>();
    frameBox->center = {0.0f, 0.75f, 0.0f};
    frameBox->size = {0.3f, 0.5f, 1.1f};

    GameObject* frame = Part("MainBody", r, {0.0f, 0.0f, 0.0f});
    Transform* f = &frame->transform();
    Part("Frame", f, {0.0f, 0.55f, 0.0f});
    GameObject* steer = Part("BikeSteer", f, {0.0f, 0.55f, 0.42f});
    steer->transform().SetLocalEulerAngles({-18.0f, 0.0f, 0.0f});  // head-tube rake
    Part("Handlebar", &steer->transform(), {0.0f, 0.42f, -0.05f});

    GameObject* crank = Part("Crank", f, {0.0f, kCrankHeight, -0.05f});
    GameObject* left = Part("LeftPedal", &crank->transform(), {-0.12f, -0.17f, 0.0f});
    GameObject* right = Part("RightPedal", &crank->transform(), {0.12f, 0.17f, 0.0f});
    GameObject* leftPoint = Part("LeftFootPoint", &left->transform(), {0.0f, 0.03f, 0.0f});
    GameObject* rightPoint = Part("RightFootPoint", &right->transform(), {0.0f, 0.03f, 0.0f});
    GameObject* rider = Rider(f);

    GameObject *axleFront = nullptr, *axleBack = nullptr;
    GameObject* wheelFront = Wheel("AxleFront", "WheelFront", r, kHalfWheelbase, axleFront);
    GameObject* wheelBack = Wheel("AxleBack", "WheelBack", r, -kHalfWheelbase, axleBack);

    GameObject* leftGoal = Part("LeftFootIK", r, leftPoint->transform().position());
    GameObject* rightGoal = Part("RightFootIK", r, rightPoint->transform().position());

    GameObject* views = Part("CameraViews", r, {0.0f, 0.0f, 0.0f});
    GameObject* sideView = Part("SideView", &views->transform(), {3.5f, 1.2f, 0.0f});
    sideView->transform().SetLocalEulerAngles({5.0f, 270.0f, 0.0f});
    GameObject* frontView = Part("FrontView", &views->transform(), {0.0f, 1.4f, 4.0f});
    frontView->transform().SetLocalEulerAngles({8.0f, 180.0f, 0.0f});
    GameObject* riderView = Part("RiderView", &views->transform(), {0.0f, 1.6f, -0.1f});

    auto* bike = root->AddComponent<BikeControl>();
    bike->activeControl = true;
    bike->bikeWheels.wheels = {wheelFront, wheelBack, axleFront, axleBack};
    // Light, stiff wheels on short travel: the bicycle sits up and answers the pedals at once.
    bike->bikeWheels.setting = {kWheelRadius, 20.0f, 0.12f};
    BikeSetting& s = bike->bikeSetting;
    s.bikerMan = rider;
    s.cameraSwitchView = {sideView, frontView, riderView};
    s.MainBody = frame;
    s.bikeSteer = steer;
    s.springs = 30000.0f;
    s.dampers = 3000.0f;
    // Far below the axles, so it corners flat and lands upright, and a little behind the middle
    // so the driven back wheel carries more of the load and bites off the line.
    s.shiftCentre = {0.0f, -0.6f, -0.2f};
    // Twice and a half the default grip: the launch is traction-limited, and an arcade BMX should
    // pass 40 in under five seconds on the flat.
    s.stiffness = 2.5f;
    bike->pipe = crank;
    bike->leftPedal = left;
    bike->rightPedal = right;
    bike->leftFootIK = leftGoal;
    bike->rightFootIK = rightGoal;
    bike->leftFootIKPedal = leftPoint;
    bike->rightFootIKPedal = rightPoint;
    return root;
}

}  // namespace

FW_TEMPLATE(kBikeTemplate, BuildBike);

}  // namespace content
