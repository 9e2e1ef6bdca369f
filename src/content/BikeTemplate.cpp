#include "content/BikeTemplate.h"
#include "content/BikeDesigns.h"
#include "content/BikeModel.h"
#include "content/RacerMarkers.h"

#include "bike/BikeControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Ragdoll.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "riders/BikeAnimation.h"
#include "ride/Autopilot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "ride/CarController.h"
#include "ride/CarTutorial.h"
#include "platform/anim/Animator.h"

#include <glm/gtc/matrix_transform.hpp>

namespace content {
namespace {

using fw::GameObject;
using fw::Transform;
using fw::Vec3;

/// The rider's animator, its pinning to grips and pedals, its crash sound and its ragdoll.
void AddRiderAnimation(GameObject* root, const BikeModel& model) {
    GameObject* rider = model.rider;
    auto* animator = rider->GetComponent<fw::Animator>();
    if (!animator) animator = rider->AddComponent<fw::Animator>();
    AddRiderParameters(*animator);
    auto* animation = rider->AddComponent<BikeAnimation>();
    animation->myBike = root;
    // The grips turn with the handlebar, and the hand goals with them.
    animation->IKPoints.leftHand = model.leftHandIK;
    animation->IKPoints.rightHand = model.rightHandIK;
    animation->IKPoints.leftFoot = model.leftFootIK;
    animation->IKPoints.rightFoot = model.rightFootIK;
    auto* sound = root->AddComponent<fw::AudioSource>();
    sound->clip = fw::audio::SoundBank::Clip("crashSound");
    animation->crashSound = sound;
    rider->AddComponent<fw::Ragdoll>();
}

/// Bicycle `index` of the shop as the ride spawns it, named after its template.
GameObject* BuildBike(int index) {
    const BikeDesign& design = BikeDesigns()[index];
    const BikeTuning& tune = design.tuning;
    GameObject* root = GameObject::Create(RideTemplateName(index));
    root->SetTag("Player");
    Transform* r = &root->transform();

    // An arcade BMX: bicycle and rider about 80 kg, the centre of mass low between the wheels so
    // it launches hard, and a frame box high enough never to scrape while riding.
    auto* body = root->AddComponent<fw::Rigidbody>();
    body->mass = tune.mass;
    body->drag = tune.drag;  // against the traction-limited drive: with 0.25 it tops out near 80 on the flat
    body->angularDrag = 10.0f;
    auto* frameBox = root->AddComponent<fw::BoxCollider>();
    frameBox->center = {0.0f, 0.75f, 0.0f};
    frameBox->size = {0.3f, 0.5f, 1.1f};

    const BikeModel model = BuildBikeParts(root, design.look);
    GameObject* frame = model.mainBody;
    GameObject* steer = model.steer;
    GameObject* crank = model.crank;
    GameObject* left = model.leftPedal;
    GameObject* right = model.rightPedal;
    GameObject* leftPoint = model.leftFootPoint;
    GameObject* rightPoint = model.rightFootPoint;
    GameObject* rider = model.rider;
    GameObject *axleFront = model.axleFront, *axleBack = model.axleBack;
    GameObject* wheelFront = model.wheelFront;
    GameObject* wheelBack = model.wheelBack;
    GameObject* leftGoal = model.leftFootIK;
    GameObject* rightGoal = model.rightFootIK;
    // The wheels carry solid colliders that take over when crashed.
    for (GameObject* wheel : {wheelFront, wheelBack}) {
        auto* solid = wheel->AddComponent<fw::SphereCollider>();
        solid->radius = kWheelRadius;
        solid->SetEnabled(false);
    }
    AddRacerMarkers(root, true);

    GameObject* views = Part("CameraViews", r, {0.0f, 0.0f, 0.0f});
    GameObject* sideView = Part("SideView", &views->transform(), {3.5f, 1.2f, 0.0f});
    sideView->transform().SetLocalEulerAngles({5.0f, 270.0f, 0.0f});
    GameObject* frontView = Part("FrontView", &views->transform(), {0.0f, 1.4f, 4.0f});
    frontView->transform().SetLocalEulerAngles({8.0f, 180.0f, 0.0f});
    // High behind: the bicycle low in the picture and the road ahead above it.
    GameObject* highView = Part("HighView", &views->transform(), {0.0f, 4.5f, -4.5f});
    highView->transform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});

    auto* bike = root->AddComponent<BikeControl>();
    bike->activeControl = true;
    bike->bikeWheels.wheels = {wheelFront, wheelBack, axleFront, axleBack};
    // Light, stiff wheels on short travel: the bicycle sits up and answers the pedals at once.
    bike->bikeWheels.setting = {kWheelRadius, 20.0f, 0.12f};
    BikeSetting& s = bike->bikeSetting;
    s.bikerMan = rider;
    s.cameraSwitchView = {sideView, frontView, highView};
    s.MainBody = frame;
    s.bikeSteer = steer;
    s.springs = tune.springs;
    s.dampers = tune.dampers;
    s.bikePower = tune.bikePower;
    s.shiftPower = tune.shiftPower;
    s.brakePower = tune.brakePower;
    s.slipBrake = tune.slipBrake;
    s.maxSteerAngle = tune.maxSteerAngle;
    s.maxTurn = tune.maxTurn;
    s.LimitForwardSpeed = tune.limitForwardSpeed;
    // At the ground's height, so pedalling and braking move no load between the wheels (below
    // it, pedalling would unload the back wheel and the bicycle would spin round in a turn), and
    // a little behind the middle so the driven back wheel carries more of the load and bites off
    // the line. In the air the bicycle uses its own centre, which lands it upright.
    s.shiftCentre = {0.0f, 0.0f, -0.2f};
    // The launch is traction-limited (the drive holds the back tyre at its peak grip): the first
    // bicycle's one and a half times the default grip passes 40 in under five seconds.
    s.stiffness = tune.stiffness;
    bike->pipe = crank;
    bike->leftPedal = left;
    bike->rightPedal = right;
    bike->leftFootIK = leftGoal;
    bike->rightFootIK = rightGoal;
    bike->leftFootIKPedal = leftPoint;
    bike->rightFootIKPedal = rightPoint;
    // The trigger handler's effects: a gold burst through the checkpoint, a few coins at a pickup.
    auto* handler = root->AddComponent<CarController>();
    auto burst = [r](const char* name, fw::Vec3 at, fw::Color color, int count) {
        auto* effect = Part(name, r, at)->AddComponent<fw::ParticleSystem>();
        effect->loop = false;
        effect->duration = 0.3f;
        effect->rateOverTime = 0.0f;
        effect->burstCount = count;
        effect->startLifetime = 0.7f;
        effect->startSpeed = 3.0f;
        effect->startSize = 0.18f;
        effect->startColor = color;
        effect->simulateInWorld = false;  // rides along with the bicycle, clear of the camera
        return effect;
    };
    handler->checkPointPS = burst("CheckPointPS", {0.0f, 1.0f, 0.0f}, fw::Color::Rgb(255, 214, 64), 40);
    handler->coinsPS = burst("CoinsPS", {0.0f, 1.2f, 0.3f}, fw::Color::Rgb(255, 196, 0), 16);
    AddRiderAnimation(root, model);
    look::Dress(root, design.look);
    // Off until a test, a benchmark or the attract mode hands it the bars.
    root->AddComponent<Autopilot>()->SetEnabled(false);
    root->AddComponent<CarTutorial>();  // the first ride's stops; any other ride removes it
    return root;
}

}  // namespace

// One ride template per bicycle of the shop.
const bool kRegistered = [] {
    for (int i = 0; i < static_cast<int>(BikeDesigns().size()); ++i)
        fw::templates::Register(RideTemplateName(i), [i] { return BuildBike(i); });
    return true;
}();

}  // namespace content
