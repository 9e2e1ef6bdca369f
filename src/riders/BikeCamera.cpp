#include "riders/BikeCamera.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "menus/MainMenu.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Physics.h"
#include "riders/PoliceLights.h"

FW_REFLECT_RECORD(BikeUIClass) {
    d.Field("tachometerNeedle", &BikeUIClass::tachometerNeedle);
    d.Field("barShiftGUI", &BikeUIClass::barShiftGUI);
    d.Field("speedText", &BikeUIClass::speedText);
    d.Field("GearText", &BikeUIClass::GearText);
}

FW_REFLECT(BikeCamera) {
    d.Field("target", &BikeCamera::target);
    d.Field("BikerMan", &BikeCamera::BikerMan);
    d.Field("smooth", &BikeCamera::smooth);
    d.Field("distance", &BikeCamera::distance);
    d.Field("height", &BikeCamera::height);
    d.Field("Angle", &BikeCamera::Angle);
    d.Field("cameraSwitchView", &BikeCamera::cameraSwitchView);
    d.Field("BikeUI", &BikeCamera::BikeUI);
    d.Field("lineOfSightMask", &BikeCamera::lineOfSightMask);
    d.Field("m_Camera", &BikeCamera::m_Camera);
    d.Field("yVelocity", &BikeCamera::yVelocity);
    d.Field("xVelocity", &BikeCamera::xVelocity);
    d.Field("Switch", &BikeCamera::Switch);
    d.Field("gearst", &BikeCamera::gearst);
    d.Field("thisAngle", &BikeCamera::thisAngle);
    d.Field("restTime", &BikeCamera::restTime);
    d.Field("myRigidbody", &BikeCamera::myRigidbody);
    d.Field("bikeScript", &BikeCamera::bikeScript);
    d.Field("PLValue", &BikeCamera::PLValue);
    d.Field("targetFov", &BikeCamera::targetFov);
    d.Op("BikeAccelForward", &BikeCamera::BikeAccelForward);
    d.Op("BikeAccelBack", &BikeCamera::BikeAccelBack);
    d.Op("BikeSteer", &BikeCamera::BikeSteer);
    d.Op("BikeHandBrake", &BikeCamera::BikeHandBrake);
    d.Op("BikeShift", &BikeCamera::BikeShift);
    d.Op("CameraSwitch", &BikeCamera::CameraSwitch);
    d.Op("RestBike", &BikeCamera::RestBike);
    d.Op("ShowBikeUI", &BikeCamera::ShowBikeUI);
    d.Op("AdjustLineOfSight", &BikeCamera::AdjustLineOfSight);
    d.Op("PoliceLightSwitch", &BikeCamera::PoliceLightSwitch);
}

void BikeCamera::Start() {
    if (target) {
        bikeScript = target->GetComponent<BikeControl>();
        myRigidbody = target->GetComponent<fw::Rigidbody>();
    }
    if (bikeScript) {
        cameraSwitchView = bikeScript->bikeSetting.cameraSwitchView;
        BikerMan = bikeScript->bikeSetting.bikerMan;
    }
    m_Camera = GetComponent<fw::Camera>();
}

void BikeCamera::Update() {
    if (!target || !bikeScript) return;
    const float dt = fw::Time::deltaTime();
    if (fw::Input::GetKeyDown("G")) RestBike();
    if (restTime != 0.0f) restTime = fw::mathf::MoveTowards(restTime, 0.0f, dt);
    ShowBikeUI();
    if (m_Camera) m_Camera->fieldOfView = std::clamp(targetFov + bikeScript->speed / 10.0f, 60.0f, 100.0f);
    if (fw::Input::GetKeyDown("C")) CameraSwitch();

    if (bikeScript->crash) {
        if (BikerMan) {
            const fw::Vec3 look = BikerMan->transform().position() - transform().position();
            if (glm::dot(look, look) > 1e-8f) transform().SetRotation(fw::LookRotation(look, {0, 1, 0}));
        }
    } else if (Switch == 0) {
        Chase();
    } else if (Switch > 0 && Switch - 1 < static_cast<int>(cameraSwitchView.size()) && cameraSwitchView[Switch - 1]) {
        const fw::Transform& view = cameraSwitchView[Switch - 1]->transform();
        transform().SetPosition(view.position());
        transform().SetRotation(fw::Lerp(transform().rotation(), view.rotation(), std::clamp(5.0f * dt, 0.0f, 1.0f)));
    }
}

void BikeCamera::Chase() {
    const float dt = fw::Time::deltaTime();
    const float heading = fw::mathf::SmoothDampAngle(transform().eulerAngles().y, target->transform().eulerAngles().y,
                                                     yVelocity, smooth, dt);
    transform().SetRotation(fw::Euler(Angle, heading, 0.0f));
    const fw::Vec3 lookAt = target->transform().position() + fw::Vec3(0.0f, height, 0.0f);
    const float d = AdjustLineOfSight(lookAt, -transform().forward());
    transform().SetPosition(lookAt - transform().forward() * d);
}

// The input bridge: the on-screen controls write the bicycle's touch input, except while the
// first-run walkthrough shows the controls.
void BikeCamera::BikeAccelForward(float amount) {
    if (!MainMenu::isTutorial && bikeScript) bikeScript->accelFwd = amount;
}
void BikeCamera::BikeAccelBack(float amount) {
    if (!MainMenu::isTutorial && bikeScript) bikeScript->accelBack = amount;
}
void BikeCamera::BikeSteer(float amount) {
    if (!MainMenu::isTutorial && bikeScript) bikeScript->steerAmount = amount;
}
void BikeCamera::BikeHandBrake(bool HBrakeing) {
    if (!MainMenu::isTutorial && bikeScript) bikeScript->brake = HBrakeing;
}
void BikeCamera::BikeShift(bool Shifting) {
    if (!MainMenu::isTutorial && bikeScript) bikeScript->shift = Shifting;
}

void BikeCamera::CameraSwitch() {
    // A view a script wrote that is not in the list starts the round again.
    Switch = Switch >= 0 && Switch < static_cast<int>(cameraSwitchView.size()) ? Switch + 1 : 0;
}

namespace {

constexpr float kResetHop = 0.7f;  // m the push lifts the body; its wheels, hanging at full travel once off
                                    // the ground, clear it by about 0.1 less

// The reset's push, for one physics step: the force that gives this body the take-off speed of a
// `hop` against gravity and the push that holds a bicycle down while both its wheels are off the
// ground. Its weight is carried by what it stands on during that step. A fixed force sized for a
// heavy body (500000 N) throws an 85 kg bicycle out of sight.
float ResetForce(float mass, float hop) {
    const float g = -fw::Physics::gravity().y;
    const float airborne = g + 2.0f * BikeControl::kAirPull;  // deceleration on the way up: both wheels push
    const float takeOff = std::sqrt(2.0f * airborne * hop);
    return mass * takeOff / fw::Time::fixedDeltaTime();
}

// How high the righted bicycle's origin (the bottom of its wheels) starts over the ground:
// MoveRotation turns it about that origin, so one on its back comes up with its wheels as high
// as the origin lay.
float RightedHeight(fw::Rigidbody& rb) {
    constexpr float kLook = 2.0f;  // m above and below the origin
    const fw::Vec3 origin = rb.position();
    fw::RaycastHit hit;
    fw::QueryFilter filter;
    filter.ignoreBody = &rb;
    if (!fw::Physics::Raycast(origin + fw::Vec3(0.0f, kLook, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f * kLook, hit, filter))
        return 0.0f;
    return origin.y - hit.point.y;
}

}  // namespace

void BikeCamera::RestBike() {
    if (restTime != 0.0f || !myRigidbody) return;
    const fw::Quat upright = fw::Euler(0.0f, transform().eulerAngles().y, 0.0f);
    const float hop = std::clamp(kResetHop - RightedHeight(*myRigidbody), 0.0f, kResetHop);
    myRigidbody->AddForce({0.0f, ResetForce(myRigidbody->mass, hop), 0.0f});
    myRigidbody->MoveRotation(upright);
    restTime = 2.0f;
}

float BikeCamera::NeedleAngle(float motorRPM) { return std::clamp(motorRPM / 20.0f - 175.0f, -180.0f, 90.0f); }

void BikeCamera::ShowBikeUI() {
    if (!bikeScript) return;
    const BikeControl& bike = *bikeScript;
    gearst = bike.currentGear;
    if (BikeUI.speedText) BikeUI.speedText->text = std::to_string(static_cast<int>(bike.speed));

    const fw::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    fw::Color colour;
    std::string text;
    if (bike.bikeSetting.automaticGear) {
        if (gearst >= 1 && bike.speed > 1.0f) {
            colour = green;
            text = std::to_string(gearst);
        } else if (bike.speed <= 1.0f) {
            colour = white;
            text = "N";
        } else {
            colour = red;
            text = "R";
        }
    } else if (bike.NeutralGear) {
        colour = white;
        text = "N";
    } else if (bike.currentGear != 0) {
        colour = green;
        text = std::to_string(gearst);
    } else {
        colour = red;
        text = "R";
    }
    if (BikeUI.GearText) {
        BikeUI.GearText->color = colour;
        BikeUI.GearText->text = text;
    }

    thisAngle = NeedleAngle(bike.motorRPM);
    if (BikeUI.tachometerNeedle) BikeUI.tachometerNeedle->transform().SetRotation(fw::Euler(0.0f, 0.0f, -thisAngle));
    if (BikeUI.barShiftGUI) BikeUI.barShiftGUI->transform().SetLocalScale({bike.powerShift / 100.0f, 1.0f, 1.0f});
}

float BikeCamera::AdjustLineOfSight(fw::Vec3, fw::Vec3) { return distance; }

void BikeCamera::PoliceLightSwitch() {
    if (!target) return;
    PoliceLights* lights = target->GetComponent<PoliceLights>();
    if (!lights) return;
    if (++PLValue > 1) PLValue = 0;
    lights->activeLight = PLValue == 1;
}
