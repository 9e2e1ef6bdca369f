#include "content/RivalTemplates.h"

#include "content/BikeModel.h"
#include "content/RacerMarkers.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "riders/AIBicycle.h"
#include "riders/AIBicycleMove.h"

namespace content {
namespace {

using fw::Color;
using fw::GameObject;

/// One rival: the shared BMX and rider in `colours`, driven along a path.
GameObject* BuildRival(const char* name, const BikeColours& colours) {
    GameObject* root = GameObject::Create(name);
    root->SetTag("Rival");

    // The path follower moves it, so the body only carries its collider into the track's zones.
    auto* body = root->AddComponent<fw::Rigidbody>();
    body->mass = 85.0f;
    body->isKinematic = true;
    body->useGravity = false;
    // A trigger, not a solid: a kinematic rival is never pushed back, and riding through the
    // player's bicycle at path speed would fling it off the track. It still meets every zone.
    // It spans the rider, clear of the ground even on a bank or a slope, and it does not meet the
    // still solids at all: the terrain's and the track's bounds hold it wherever it rides, so
    // each pair would be tested against their triangles every sub-step, never making a contact
    // a trigger could use, while the zones it must meet are triggers themselves.
    auto* box = root->AddComponent<fw::BoxCollider>();
    box->isTrigger = true;
    box->meetsStaticSolids = false;
    box->center = {0.0f, 1.0f, 0.0f};
    box->size = {0.4f, 1.1f, 1.6f};
    root->AddComponent<fw::PathFollower>();

    const BikeModel model = BuildBikeModel(root, colours);
    // The hands' targets: the grips, on the bars.
    GameObject* leftHand = model.leftHandIK;
    GameObject* rightHand = model.rightHandIK;

    auto* animator = model.rider->AddComponent<fw::Animator>();
    AddRiderParameters(*animator);
    auto* rider = model.rider->AddComponent<AIBicycle>();
    rider->leftHandIK = leftHand;
    rider->rightHandIK = rightHand;
    rider->leftFootIK = model.leftFootIK;  // the bicycle keeps these on the pedals
    rider->rightFootIK = model.rightFootIK;

    auto* move = root->AddComponent<AIBicycleMove>();
    move->pipe = model.crank;
    move->leftPedal = model.leftPedal;
    move->rightPedal = model.rightPedal;
    move->leftFootIK = model.leftFootIK;
    move->rightFootIK = model.rightFootIK;
    move->leftFootIKPedal = model.leftFootPoint;
    move->rightFootIKPedal = model.rightFootPoint;
    // Level in the world: platform pedals read flat whichever way the rider faces.
    move->leftPedalRotation = fw::kIdentity;
    move->rightPedalRotation = fw::kIdentity;
    move->leftHandIK = leftHand;
    move->rightHandIK = rightHand;
    move->animator = animator;
    move->tyres = {model.wheelFront, model.wheelBack};

    AddRacerMarkers(root, false);
    return root;
}

GameObject* BuildRivalRed() {
    return BuildRival("RivalRed", {Color::Rgb(176, 18, 44), Color::Rgb(245, 245, 240), Color::Rgb(176, 18, 44)});
}
GameObject* BuildRivalBlue() {
    return BuildRival("RivalBlue", {Color::Rgb(28, 92, 220), Color::Rgb(255, 206, 36), Color::Rgb(250, 250, 250)});
}
GameObject* BuildRivalGreen() {
    return BuildRival("RivalGreen", {Color::Rgb(36, 168, 72), Color::Rgb(36, 44, 56), Color::Rgb(170, 250, 120)});
}
GameObject* BuildRivalOrange() {
    return BuildRival("RivalOrange", {Color::Rgb(250, 128, 20), Color::Rgb(116, 44, 170), Color::Rgb(250, 250, 250)});
}

}  // namespace

FW_TEMPLATE(kRivalTemplates[0], BuildRivalRed);
FW_TEMPLATE(kRivalTemplates[1], BuildRivalBlue);
FW_TEMPLATE(kRivalTemplates[2], BuildRivalGreen);
FW_TEMPLATE(kRivalTemplates[3], BuildRivalOrange);

}  // namespace content
