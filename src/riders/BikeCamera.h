#pragma once
// BikeCamera: the riding scene's main camera. Every frame it follows the ridden bicycle (chase
// view, one of the bicycle's fixed views, or a crash view that watches the rider), widens the
// field of view with speed, refreshes the HUD, and is the bridge through which the on-screen
// controls write the bicycle's input fields.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BikeControl;

struct BikeUIClass {
    FW_RECORD(BikeUIClass)
    fw::Ref<fw::Image> tachometerNeedle;
    fw::Ref<fw::Image> barShiftGUI;
    fw::Ref<fw::Text> speedText;
    fw::Ref<fw::Text> GearText;
};

class BikeCamera : public fw::Behaviour {
    FW_COMPONENT(BikeCamera, fw::Behaviour)

    fw::Ref<fw::GameObject> target;    ///< the ridden bicycle
    fw::Ref<fw::GameObject> BikerMan;  ///< the rider's body, watched in the crash view
    float smooth = 0.3f;               ///< seconds, heading smoothing of the chase view
    float distance = 5.0f;             ///< m behind the look-at point
    float height = 1.0f;               ///< m, look-at point above the bicycle
    float Angle = 20.0f;               ///< degrees of downward pitch
    std::vector<fw::Ref<fw::GameObject>> cameraSwitchView;
    BikeUIClass BikeUI;
    int lineOfSightMask = 0;
    fw::Ref<fw::Camera> m_Camera;
    float yVelocity = 0.0f;
    float xVelocity = 0.0f;
    int Switch = 0;                    ///< 0 chase, k >= 1 fixed view k - 1
    int gearst = 0;
    float thisAngle = -150.0f;         ///< tachometer needle (degrees)
    float restTime = 0.0f;             ///< reset cool-down (s)
    fw::Ref<fw::Rigidbody> myRigidbody;
    fw::Ref<BikeControl> bikeScript;
    int PLValue = 0;
    float targetFov = 60.0f;           ///< base field of view (degrees)

    void Start() override;
    void Update() override;

    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool HBrakeing);
    void BikeShift(bool Shifting);
    void CameraSwitch();
    void RestBike();
    void ShowBikeUI();
    float AdjustLineOfSight(fw::Vec3 target, fw::Vec3 direction);
    void PoliceLightSwitch();

    /// The needle angle for an engine speed: 1 degree per 20 rpm from -175, stopped at 90.
    static float NeedleAngle(float motorRPM);

private:
    void Chase();
};
